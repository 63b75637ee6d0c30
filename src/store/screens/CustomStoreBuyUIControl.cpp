/*
 * Shows the buy window for one custom-store offer and carries out the purchase. ShowPanel sets the
 * buy callback and then calls Show, which keeps a copy of the offer, looks up its gift, fills
 * texts and price, and rebuilds the content list through ProcessItemList. A click goes to BuyItem,
 * which runs the cost and condition checks before asking the manager to buy. The answer opens the
 * reward panel or a failure message, and after a success the window can be drawn again from the
 * store's current offer.
 */
#include "store/screens/CustomStoreBuyUIControl.h"

#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "store/CustomStoreLines.h"
#include "store/CustomStoreManager.h"
#include "store/StoreControl.h"
#include "store/model/NetCustomStore.h"
#include "store/screens/CustomStoreBuyItemInfo.h"
#include "tables/LocalizationText.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

void CustomStoreBuyUIControl::ShowPanel(const CustomStoreProduct& inProduct, BuyCallback inCallback) {
  UIPanel::ShowPanel([product = inProduct, callback = std::move(inCallback)](CustomStoreBuyUIControl* panel) {
    if (!panel) return;
    panel->onBuy = callback;
    panel->Show(product);
  });
}

void CustomStoreBuyUIControl::Show(const CustomStoreProduct& inProduct) {
  gameObject()->SetActive(true);
  _Product = inProduct;
  CustomStoreProduct& product = *_Product;
  if (const NetCustomStore* store = CustomStoreLines::Store()) product.GiftData = store->GetGift(product.GiftID);
  // An offer without a gift clears the image, and further down the name and the content list, so a
  // reused window shows nothing of the previous offer.
  if (engine::RawImage* image = Image.get())
    image->texture = product.GiftData ? EngineHelper::Base64ToTexture(product.GiftData->Info.IconBase64) : nullptr;
  ProcessItemList();
  EngineHelper::SetTextValue(NameText.get(), product.GiftData
                                                 ? product.GiftData->Info.GetName(LocalizationText::CurrentLanguage)
                                                 : std::string());
  // A limit below 1 means there is no count to show, so the line is hidden.
  EngineHelper::SetActivity(SubText.get(), product.BuyLimit >= 1);
  if (product.BuyLimit >= 1) EngineHelper::SetTextValue(SubText.get(), CustomStoreLines::CountLine(product));

  EngineHelper::SetActivity(TimeLimitText.get(), product.IsLimitTime);
  if (product.IsLimitTime) {
    const DateTime& end = product.EndTime;
    // Month, day, hour and minute are padded to two digits: month 3, day 5 at 9:07 reads 03/05
    // 09:07 after the year.
    EngineHelper::SetTextValue(
        TimeLimitText.get(),
        LocalizationText::GetFormat("UI_Store_TimeLimit", fmt::format("{:04}/{:02}/{:02} {:02}:{:02}", end.Year(),
                                                                      end.Month(), end.Day(), end.Hour(),
                                                                      end.Minute())));
  }

  const bool soldOut = product.IsSoldOut();
  EngineHelper::SetActivity(SoldOutText.get(), soldOut);
  EngineHelper::SetActivity(BuyButton.get(), !soldOut);
  EngineHelper::SetActivity(RateOffObj.get(), !soldOut && !product.Tip.empty());
  // A sold-out offer has no buy button, so the price, currency icon and discount text are not
  // filled in.
  if (soldOut) {
    EngineHelper::SetTextValue(SoldOutText.get(), CustomStoreLines::SoldOutLine(product));
    return;
  }
  // Every price type other than Money is shown with the gold icon.
  const std::string_view currency = product.PriceType() == CustomStoreProduct::EPriceType::Money
                                        ? ItemStaticData::MoneyItemID
                                        : ItemStaticData::GoldItemID;
  ItemIconControl::GetItemIcon(ItemStaticData::GetStaticData(currency), PriceIcon.get());
  EngineHelper::SetTextValue(Price.get(), std::to_string(product.Price));
  EngineHelper::SetTextValue(RateOffText.get(), product.Tip);
}

void CustomStoreBuyUIControl::ProcessItemList() {
  engine::RecyclingScrollList* list = LoopScrollRect.get();
  if (list && !list->fillCell)
    list->fillCell = [self = engine::Ref<CustomStoreBuyUIControl>(this)](engine::Transform* inCell, int inIndex) {
      if (self) self->DisplayItem(inCell, inIndex);
    };
  ItemDataList.clear();
  if (_Product && _Product->GiftData) {
    std::vector<CustomDropData>& lines = _Product->GiftData->DropList;
    // Sorts the gift's own list in place, so the new order stays with the gift data. Lines with an
    // equal ShowIndex keep their order: A, B, C with 2, 1, 1 become B, C, A.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const CustomDropData& a, const CustomDropData& b) { return a.ShowIndex < b.ShowIndex; });
    for (const CustomDropData& line : lines) {
      ItemData item(line.ItemStaticData());
      item._StaticID = line.ITEM;
      // The count shown is the line's MINCOUNT.
      item.Count = line.MINCOUNT;
      ItemDataList.push_back(std::move(item));
    }
  }
  if (list) {
    list->totalCount = static_cast<int>(ItemDataList.size());
    list->RefillCells(0);
  }
}

void CustomStoreBuyUIControl::DisplayItem(engine::Transform* inCell, int inIndex) {
  CustomStoreBuyItemInfo* line = inCell ? inCell->gameObject()->GetComponent<CustomStoreBuyItemInfo>() : nullptr;
  if (!line || inIndex < 0 || inIndex >= static_cast<int>(ItemDataList.size())) return;
  // The line copies the item, so the pointer need not outlive this call and ItemDataList can be
  // rebuilt freely.
  line->SetItemData(&ItemDataList[static_cast<size_t>(inIndex)]);
}

void CustomStoreBuyUIControl::OnClick() { BuyItem(); }

void CustomStoreBuyUIControl::OnHide() { ClosePanel(); }

void CustomStoreBuyUIControl::BuyItem() {
  if (!_Product) return;
  if (!StoreControl::CheckBuyCost(*_Product)) return;
  if (!StoreControl::CheckBuyCondition(*_Product)) return;
  CustomStoreManager* manager = CustomStoreLines::Manager();
  if (!manager) return;
  // The answer may come after the window has closed or moved to another offer, so the callback
  // holds a Ref to test and its own copy of the offer asked for.
  manager->BuyItem(_Product->StoreID(), [self = engine::Ref<CustomStoreBuyUIControl>(this), product = *_Product](
                                            bool inSuccess, const std::vector<ItemData>* inItems) {
    const CustomStoreManager* store = CustomStoreLines::Manager();
    const CustomStoreProduct* cached = store ? store->GetProduct(product.StoreID()) : nullptr;
    if (inSuccess) {
      // Copied now, because the store's entry may be replaced before the reward panel runs its
      // callback. If the store no longer has the offer, the window is not redrawn.
      std::optional<CustomStoreProduct> found;
      if (cached) found = *cached;
      ExtraRewardUIControl::ShowPanel(
          LocalizationText::Get("UI_MsgBox_GetItem"), inItems ? *inItems : std::vector<ItemData>{},
          [self, found] {
            if (!self || !found) return;
            CustomStoreProduct shown = *found;
            // The copy's links may be out of date by now, so they are renewed before the window is
            // drawn.
            if (const NetCustomStore* data = CustomStoreLines::Store()) data->Link(shown);
            self->Show(shown);
          },
          true);
    } else {
      MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Msg"), LocalizationText::Get("UI_Store_BuyFail"));
    }
    // Runs after success and failure alike, with the offer as it was when bought, and does not
    // wait for the reward panel's callback.
    if (self && self->onBuy) self->onBuy(product);
  });
}
