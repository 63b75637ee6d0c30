/*
 * Fills the item view from one item and carries its buttons through to a sale or to the shop.
 * SetData comes first: it makes the icon when needed and leaves the item in it, and SetTotalCount
 * and OnSell read the item back from there. Every way of closing ends in RunCancel, either
 * directly or through OnDisable when the object is hidden.
 */
#include "items/screens/inventory/ItemInfoProps.h"

#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/model/FashionStaticData.h"
#include "hero/model/RoleData.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/equipment/EquipmentPanel.h"
#include "items/screens/inventory/ItemScreens.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "startup/model/AccountData.h"
#include "store/screens/OpenBoxUIControl.h"
#include "tables/LocalizationText.h"

#include <string>

// Leaves out onCancel and MainIcon. A copy with MainIcon set would skip Init and draw into the
// icon of the view it was copied from; without it, the copy makes its own.
ItemInfoProps::ItemInfoProps(const ItemInfoProps& other)
    : Behaviour(other),
      ItemIconPrefab(other.ItemIconPrefab),
      Main_ItemAnchor(other.Main_ItemAnchor),
      FragMergeButton(other.FragMergeButton),
      DropInfoButton(other.DropInfoButton),
      SellButton(other.SellButton),
      ShopButton(other.ShopButton),
      TotalCount(other.TotalCount),
      ItemNameText(other.ItemNameText),
      ItemInfoText(other.ItemInfoText),
      ItemSourceText(other.ItemSourceText),
      ItemID(other.ItemID) {}

void ItemInfoProps::Init() {
  // If the anchor or the prefab is missing, MainIcon stays empty and the next call tries again.
  if (MainIcon) return;
  engine::GameObject* anchor = Main_ItemAnchor.get();
  if (!anchor || !ItemIconPrefab) return;
  EngineHelper::DestroyAllChild(anchor);
  ItemIconControl* icon = FileSystem::InstantiateObject(ItemIconPrefab.get());
  if (!icon) return;
  icon->transform()->SetParent(anchor->transform(), false);
  icon->gameObject()->SetActive(true);
  MainIcon = icon;
}

void ItemInfoProps::SetData(const ItemData* inItem) {
  Init();
  if (!inItem) return;
  const ItemStaticData* row = inItem->ItemStaticData();
  if (ItemIconControl* icon = MainIcon.get()) {
    icon->SetItemData(*inItem);
    // Has to follow SetItemData, which gives the icon its info click back. Left in place, a tap
    // here would open the info for the item already shown.
    icon->SetOnClick(nullptr);
    icon->ShowHideItemCount(inItem->Count > 0);
  }
  if (engine::Text* text = ItemNameText.get()) text->text = row ? row->ItemName() : std::string();
  if (engine::Text* text = ItemInfoText.get()) text->text = row ? LocalizationText::Get(row->Info) : std::string();
  if (engine::Text* text = ItemSourceText.get()) text->text = row ? row->ItemSource() : std::string();
  EngineHelper::SetActivity(FragMergeButton.get(), false);
  EngineHelper::SetActivity(SellButton.get(), false);
  EngineHelper::SetActivity(ShopButton.get(), row && row->IsLink);
  ItemID = row ? row->ID : std::string();
}

// Pieces that do not stack are separate entries and are counted one by one, so two shards give 2.
// Other kinds have one stack whose Count is the total.
void ItemInfoProps::SetTotalCount() {
  engine::Text* label = TotalCount.get();
  // Hidden before any check, so an early return cannot leave the total of an earlier item on view.
  EngineHelper::SetActivity(label, false);
  ItemIconControl* icon = MainIcon.get();
  const ItemData* item = icon ? icon->ItemData() : nullptr;
  const ItemStaticData* row = item ? item->ItemStaticData() : nullptr;
  if (!label || !row || !row->IsCanGet() || row->IsDKP()) return;
  EngineHelper::SetActivity(label, true);
  const ::AccountData* account = ItemScreens::Account();
  int count = 0;
  if (row->StackLimit() == 1) {
    if (row->IsFashion()) {
      // A skin is owned by its hero, not held as an item.
      const FashionStaticData& skin = FashionStaticData::GetStaticData(row->Value);
      const RoleData* hero = account && !skin.ID.empty() ? const_cast<::AccountData*>(account)->GetRoleDataByID(skin.Role)
                                                         : nullptr;
      count = hero && hero->SkinIDs.contains(skin.ID) ? 1 : 0;
    } else if (account) {
      for (const ItemData& owned : account->Items)
        if (owned.StaticID() == row->ID) ++count;
    }
  } else if (const ItemManager* items = ItemScreens::Items()) {
    const ItemData* stack = items->GetItemByID(row->ID);
    count = stack ? stack->Count : 0;
  }
  label->text = count == 0 ? LocalizationText::Get("UI_Store_NotOwned") : std::to_string(count);
}

void ItemInfoProps::OnSell() {
  ItemIconControl* icon = MainIcon.get();
  const ItemData* shown = icon ? icon->ItemData() : nullptr;
  if (!shown) return;
  // The answer comes after the player's choice and the server's reply, when this view may be gone,
  // so self is tested before the view is hidden.
  engine::Ref<ItemInfoProps> self(this);
  ItemScreens::ConfirmSellOne(*shown, [self](const ItemSellResult& result) {
    FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_Equip_SellMsg", 1, result.GetMoney), true);
    if (CanvasControl* canvas = CanvasControl::Instance())
      canvas->GetPanelAsync<EquipmentPanel>(std::string(EquipmentPanel::Name), [](EquipmentPanel* panel) {
        if (panel) panel->RefreshItems();
      });
    if (self) EngineHelper::SetActivity(self->gameObject(), false);
  });
}

// RunCancel goes first so that the owner can close the view before the screen changes. ItemID is a
// plain string that closing does not clear, so it is still there for the shop call at the end.
void ItemInfoProps::OnShopButton() {
  RunCancel();
  if (CanvasControl* canvas = CanvasControl::Instance())
    if (OpenBoxUIControl* reveal = canvas->gameObject()->GetComponentInChildren<OpenBoxUIControl>())
      reveal->OnClose();
  if (LobbyToolBar* bar = LobbyToolBar::Instance()) {
    bar->OnBack();
    bar->OnHome();
    bar->OnActivityShop(ItemID);
  }
}

// Hiding the object triggers OnDisable, which runs the callback; calling it here as well is not
// needed.
void ItemInfoProps::OnClose() { EngineHelper::SetActivity(gameObject(), false); }

void ItemInfoProps::OnDisable() { RunCancel(); }

void ItemInfoProps::RunCancel() {
  // The callback is taken out and the member cleared before the call. The callback may hide this
  // view, which enters RunCancel again through OnDisable and must find nothing to run. A
  // moved-from std::function has no specified content, hence the explicit nullptr.
  std::function<void()> cancel = std::move(onCancel);
  onCancel = nullptr;
  if (cancel) cancel();
}
