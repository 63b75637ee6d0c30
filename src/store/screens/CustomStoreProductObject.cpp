/*
 * Draws one offer into a reusable cell and keeps it current. SetProduct copies the offer and sets
 * the cell's parts from it, with ProcessIcon supplying the picture either from the pack or through
 * a request whose answer arrives later. Update rewrites a limited offer's remaining time about
 * once a second. OnClick opens the buy window, whose report comes back through OnBuy and redraws
 * the cell with the store's current purchase record.
 */
#include "store/screens/CustomStoreProductObject.h"

#include "engine/runtime/Time.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/TimeHelper.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "sdk/AnalysisEventManager.h"
#include "store/CustomStoreLines.h"
#include "store/CustomStoreManager.h"
#include "store/model/NetCustomStore.h"
#include "store/screens/CustomStoreBuyUIControl.h"
#include "tables/LocalizationText.h"

#include <memory>
#include <string>

void CustomStoreProductObject::SetProduct(const CustomStoreProduct& inProduct) {
  _Product = inProduct;
  const CustomStoreProduct& product = *_Product;
  // ProcessIcon reads _Product, so the copy has to be made first.
  ProcessIcon();
  // Optional parts are switched both on and off here, since the cell may still look the way the
  // previous offer left it.
  EngineHelper::SetActivity(TimeLimitObj.get(), product.IsLimitTime);
  if (product.GiftData)
    EngineHelper::SetTextValue(Name.get(), product.GiftData->Info.GetName(LocalizationText::CurrentLanguage));

  EngineHelper::SetActivity(SubObj.get(), product.BuyLimit >= 1);
  if (product.BuyLimit >= 1) EngineHelper::SetTextValue(SubName.get(), CustomStoreLines::CountLine(product));

  EngineHelper::SetActivity(BuyButton.get(), true);
  const std::string_view currency = product.PriceType() == CustomStoreProduct::EPriceType::Money
                                        ? ItemStaticData::MoneyItemID
                                        : ItemStaticData::GoldItemID;
  ItemIconControl::GetItemIcon(ItemStaticData::GetStaticData(currency), PriceIcon.get());
  EngineHelper::SetTextValue(Price.get(), std::to_string(product.Price));
  EngineHelper::SetActivity(RateOffObj.get(), !product.Tip.empty());
  EngineHelper::SetTextValue(RateOffText.get(), product.Tip);

  // A sold-out cell keeps its buy button: the buy window says why it cannot
  // be bought.
  EngineHelper::SetActivity(SoldOutObj.get(), product.IsSoldOut());
  if (product.IsSoldOut()) EngineHelper::SetTextValue(SoldOutText.get(), CustomStoreLines::SoldOutLine(product));

  EngineHelper::SetActivity(LimitProductEndTime.get(), product.IsLimitProduct());
}

void CustomStoreProductObject::ProcessIcon() {
  if (!_Product || !_Product->GiftData) return;
  // The request's callback holds this pointer too, so the pack outlives the wait even if the cell
  // moves on to another offer.
  const std::shared_ptr<CustomGiftData> gift = _Product->GiftData;
  if (gift->Info.IconBase64.empty()) {
    // Hides the former offer's picture while the answer is awaited.
    EngineHelper::SetActivity(Image.get(), false);
    CustomStoreManager* manager = CustomStoreLines::Manager();
    if (!manager) return;
    manager->QueryGiftIcon(gift->Info._id, [self = engine::Ref<CustomStoreProductObject>(this),
                                            gift](std::shared_ptr<const CustomGiftInfo> inInfo) {
      // An answer that is missing, is for another pack or has no picture changes nothing, so the
      // picture stays hidden.
      if (!inInfo || inInfo->_id != gift->Info._id || inInfo->IconBase64.empty()) return;
      // Kept in the pack, so later cells need no request.
      gift->Info.IconBase64 = inInfo->IconBase64;
      // The cell may show another offer by now.
      if (!self || !self->_Product || !self->_Product->GiftData || self->_Product->GiftData->Info._id != inInfo->_id)
        return;
      if (engine::RawImage* image = self->Image.get()) {
        image->texture = EngineHelper::Base64ToTexture(inInfo->IconBase64);
        EngineHelper::SetActivity(image, image->texture != nullptr);
      }
    });
    return;
  }
  if (engine::RawImage* image = Image.get()) {
    image->texture = EngineHelper::Base64ToTexture(gift->Info.IconBase64);
    // Shown only if the Base64 text gave a texture.
    EngineHelper::SetActivity(image, image->texture != nullptr);
  }
}

void CustomStoreProductObject::Update() {
  const float now = engine::Time::time();
  if (now < _NextUpdateTime) return;
  // Moved on before the offer is looked at, so cells without a countdown also make the check below
  // just once a second.
  _NextUpdateTime = now + 1;
  if (!_Product || !_Product->IsLimitProduct()) return;
  const NetCustomStore* store = CustomStoreLines::Store();
  // Looked up again each time instead of read from the cell's copy, so a changed end time is
  // picked up. Without a record the text stays as it is.
  const std::shared_ptr<CustomStoreRecord> record =
      store && store->CustomStoreData ? store->CustomStoreData->GetRecord(_Product->StoreID()) : nullptr;
  if (record) EngineHelper::SetTextValue(LimitProductEndTime.get(), TimeHelper::GetTimeStringTo(record->LimitEndTime));
}

void CustomStoreProductObject::OnClick() {
  if (!_Product) return;
  CustomStoreBuyUIControl::ShowPanel(*_Product, [self = engine::Ref<CustomStoreProductObject>(this)](
                                                    const CustomStoreProduct& inProduct) {
    if (self) self->OnBuy(inProduct);
  });
  AnalysisEventManager::IAPOnClick(_Product->StoreID());
}

void CustomStoreProductObject::OnBuy(const CustomStoreProduct& inProduct) {
  CustomStoreProduct shown = inProduct;
  const NetCustomStore* store = CustomStoreLines::Store();
  // The copy's record is replaced by the store's current one. An offer limited to 3 whose count
  // has just reached 3 is then drawn as sold out.
  shown.Record = store && store->CustomStoreData ? store->CustomStoreData->GetRecord(shown.StoreID()) : nullptr;
  SetProduct(shown);
}
