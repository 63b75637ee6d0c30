/*
 * Previews what a box contains and, when opened for a store row, lets the player obtain it. The
 * store overload of SetData resolves the row to a box item and passes its drop id to the other
 * overload, which draws the contents and hides both buttons; the store overload then turns on the
 * button that applies. Both click handlers end in Buy, which fetches the store hub asynchronously
 * and leaves the purchase to it. NowStoreData and IsOpenByStore carry the offer from SetData to
 * the click.
 */
#include "items/screens/drops/TreasureBoxPanel.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "items/ItemManager.h"
#include "items/model/DropManagerStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"
#include "store/model/NewStoreProducts.h"
#include "store/model/NewStoreStaticData.h"
#include "store/screens/StoreUIControl.h"

#include <utility>

namespace {

// True when the row names an exchange item and the inventory has an entry for it; a missing ticket
// row or item manager counts as not owned.
bool OwnsFreeTicket(const NewStoreStaticData& inRow) {
  const ItemStaticData* ticket = inRow.FreeExchangeItem();
  const ItemManager* items = ItemScreens::Items();
  return ticket && items && items->GetItemByID(ticket->ID);
}

}  // namespace

// Copies the inspector references and IsOpenByStore. _DropID and NowStoreData are left at their
// defaults, so a copy has no offer until SetData is called on it.
TreasureBoxPanel::TreasureBoxPanel(const TreasureBoxPanel& other)
    : UIPanel<TreasureBoxPanel>(other),
      IsOpenByStore(other.IsOpenByStore),
      BigIcon(other.BigIcon),
      TreasureBoxName(other.TreasureBoxName),
      DKPItemAnchor(other.DKPItemAnchor),
      DKPItemPrefab(other.DKPItemPrefab),
      ItemListUIControl(other.ItemListUIControl),
      MoneyCostImage(other.MoneyCostImage),
      Cost(other.Cost),
      GetButton(other.GetButton),
      FreeButton(other.FreeButton),
      ButtomUI(other.ButtomUI) {}

void TreasureBoxPanel::ShowPanel(std::function<void(TreasureBoxPanel*)> inCallback) {
  UIPanel<TreasureBoxPanel>::ShowPanel(std::move(inCallback));
}

void TreasureBoxPanel::HidePanel() { UIPanel<TreasureBoxPanel>::HidePanel(); }

void TreasureBoxPanel::SetData(const std::string& inDropID, const std::string& inInfo) {
  _DropID = inDropID;
  // Lines from an earlier box are destroyed first, otherwise the new ones would be added below
  // them.
  if (engine::Transform* anchor = DKPItemAnchor.get()) EngineHelper::DestroyAllChild(anchor->gameObject());
  EngineHelper::SetActivity(GetButton.get(), false);
  EngineHelper::SetActivity(FreeButton.get(), false);
  const ::AccountData* account = ItemScreens::Account();
  const InsertionOrderedMap<int32_t> preview =
      DropManagerStaticData::GetShowItemDrops(_DropID, account ? account->VersionControlInfo : std::string());
  InsertionOrderedMap<int32_t> others;
  for (const auto& [id, amount] : preview) {
    const ItemStaticData* row = ItemStaticData::GetStaticData(id);
    // Currencies each get their own line; everything else goes to the item list, including ids
    // that have no static row.
    if (row && row->IsDKP()) {
      DropDKPItem* line = FileSystem::InstantiateObject(DKPItemPrefab.get());
      if (!line) continue;
      if (DKPItemAnchor) line->transform()->SetParent(DKPItemAnchor.get(), false);
      line->gameObject()->SetActive(true);
      line->SetData(row, amount);
    } else {
      others.Set(id, amount);
    }
  }
  if (::ItemListUIControl* list = ItemListUIControl.get()) list->SetItems(others);
  if (engine::Text* name = TreasureBoxName.get()) name->text = inInfo;
  AssetBundleControl::ResetFont(gameObject());
}

void TreasureBoxPanel::SetData(const ::NewStoreStaticData* inStoreData, bool CanBuy, bool inIsOpenByStore) {
  NowStoreData = inStoreData;
  IsOpenByStore = inIsOpenByStore;
  if (!inStoreData) return;
  const ::AccountData* account = ItemScreens::Account();
  const ItemStaticData* box = nullptr;
  // For rows that need a drop, the box comes from the account's product record; other rows name it
  // directly. With neither, box stays null and the preview is drawn with an empty drop id and
  // name.
  if (inStoreData->NeedDrop()) {
    const NewStoreProduct* record = account ? account->GetStoreProduct(inStoreData->ID) : nullptr;
    box = record ? record->ItemStaticData() : nullptr;
  } else {
    box = inStoreData->FirstItem();
  }
  // This call must come before the button logic, because it hides both buttons. The box item's
  // Value serves as the drop id.
  SetData(box ? box->Value : std::string(), box ? box->ItemName() : std::string());
  // The order of the cases matters: a free product is tested before a ticket, and the price icon
  // and cost are filled in only when neither applies.
  if (inStoreData->IsFreeProduct()) {
    EngineHelper::SetActivity(GetButton.get(), false);
    EngineHelper::SetActivity(FreeButton.get(), CanBuy);
  } else if (OwnsFreeTicket(*inStoreData)) {
    EngineHelper::SetActivity(GetButton.get(), false);
    EngineHelper::SetActivity(FreeButton.get(), true);
  } else {
    EngineHelper::SetActivity(GetButton.get(), CanBuy);
    ItemIconControl::GetItemIcon(inStoreData->PriceItem(), MoneyCostImage.get());
    if (engine::Text* cost = Cost.get()) cost->text = std::to_string(account ? account->GetStorePrice(*inStoreData) : 0);
    EngineHelper::SetActivity(FreeButton.get(), false);
  }
  AssetBundleControl::ResetFont(gameObject());
}

void TreasureBoxPanel::OnButtonClick() {
  if (!NowStoreData) return;
  Buy(false);
}

void TreasureBoxPanel::OnFreeClick() {
  if (!NowStoreData) return;
  // The store's reminder is refreshed only when the box was taken without a ticket.
  Buy(!OwnsFreeTicket(*NowStoreData));
}

void TreasureBoxPanel::Buy(bool inRefreshRemind) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  // The id and flag are copied because the hub arrives in a callback, by which time SetData may
  // have put another row in the panel.
  const std::string storeID = NowStoreData->ID;
  const bool byStore = IsOpenByStore;
  canvas->GetPanelAsync<StoreUIControl>(
      std::string(StoreUIControl::Name),
      [self = engine::Ref<TreasureBoxPanel>(this), storeID, byStore, inRefreshRemind](StoreUIControl* store) {
        if (!store) return;
        store->OnBuyBoxItem(storeID, byStore,
                            [self, store = engine::Ref<StoreUIControl>(store), inRefreshRemind] {
                              // Panel and store are tested separately, since either may be gone
                              // when the purchase finishes; a closed panel does not stop the
                              // reminder refresh.
                              if (self) self->OnClose();
                              if (inRefreshRemind && store) store->RefreshRemind();
                            });
      });
}

// Only deactivates the object, so the last box and store row remain set.
void TreasureBoxPanel::OnClose() { EngineHelper::SetActivity(gameObject(), false); }
