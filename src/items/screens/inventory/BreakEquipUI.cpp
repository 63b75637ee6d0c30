/*
 * Narrows a snapshot of the account's equipment down to the pieces whose quality and part are both
 * ticked, and sends those to be broken. Enabling the panel runs Init and then RefreshUI, and a
 * toggle change runs RefreshUI again over the same snapshot. OnBreak sends what the last RefreshUI
 * left in _BreakItemDatas. A successful reply repeats the Init and RefreshUI pair, so the panel
 * starts again from the account as it then stands.
 */
#include "items/screens/inventory/BreakEquipUI.h"

#include "app/GameControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "items/ItemExchangeManager.h"
#include "items/model/EquipData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/BulkEquipSelection.h"
#include "startup/AccountManager.h"
#include "tables/LocalizationText.h"

#include <utility>

// Copies the base and the template's references but neither onSell nor the two item lists, so a
// copy starts without a callback and gets its pieces in OnEnable.
BreakEquipUI::BreakEquipUI(const BreakEquipUI& other)
    : UIPanel<BreakEquipUI>(other),
      WeaponToggle(other.WeaponToggle),
      ClothesToggle(other.ClothesToggle),
      HandToggle(other.HandToggle),
      ShoesToggle(other.ShoesToggle),
      GoldToggle(other.GoldToggle),
      PurpleToggle(other.PurpleToggle),
      BlueToggle(other.BlueToggle),
      GreenToggle(other.GreenToggle),
      TotalCountText(other.TotalCountText) {}

void BreakEquipUI::ShowPanel(std::function<void()> inCallback) {
  UIPanel<BreakEquipUI>::ShowPanel([callback = std::move(inCallback)](BreakEquipUI* panel) {
    // The callback is kept for a successful break; closing the panel does not run it.
    if (panel && callback) panel->onSell = callback;
  });
}

void BreakEquipUI::OnEnable() {
  Init();
  RefreshUI();
}

void BreakEquipUI::Init() {
  // The toggles go off without a notification, so a caller has to run RefreshUI afterwards to
  // bring the count text in line.
  bulk_equip::SwitchOff({WeaponToggle.get(), ClothesToggle.get(), HandToggle.get(), ShoesToggle.get(),
                         GoldToggle.get(), PurpleToggle.get(), BlueToggle.get(), GreenToggle.get()});
  _SourceItemDatas = bulk_equip::SourceItems();
  _BreakItemDatas.clear();
}

void BreakEquipUI::RefreshUI() {
  using bulk_equip::IsOn;
  _BreakItemDatas.clear();
  for (const ItemData& item : _SourceItemDatas) {
    const ItemStaticData* row = item.ItemStaticData();
    if (!row || !item.EquipData) continue;
    // These two conditions concern breaking alone, so they are tested here and not in SourceItems,
    // which the sale shares.
    if (item.GetBreakItem().empty() || item.EquipData->HasAnyGem()) continue;
    // Color 0 matches none of the four, which is what keeps white pieces out. A weapon of Color 4
    // needs both the gold and the weapon toggle; with one of them off it is skipped.
    const bool quality = (row->Color == 1 && IsOn(GreenToggle)) || (row->Color == 2 && IsOn(BlueToggle)) ||
                         (row->Color == 3 && IsOn(PurpleToggle)) || (row->Color == 4 && IsOn(GoldToggle));
    const bool part = (row->IsWeaponEquip() && IsOn(WeaponToggle)) || (row->IsClothesEquip() && IsOn(ClothesToggle)) ||
                      (row->IsHandEquip() && IsOn(HandToggle)) || (row->IsShoesEquip() && IsOn(ShoesToggle));
    if (quality && part) _BreakItemDatas.push_back(item);
  }
  if (engine::Text* text = TotalCountText.get())
    text->text = LocalizationText::GetFormat("UI_Equip_SellCount", static_cast<int>(_BreakItemDatas.size()));
}

void BreakEquipUI::OnBreak() {
  if (GameControl::IsNotInit_ForBot()) return;
  ::AccountManager* account = GameControl::Instance()->AccountManager.get();
  if (!account || !account->ItemExchangeManager) return;
  InsertionOrderedMap<int32_t> pieces;
  for (const ItemData& item : _BreakItemDatas) pieces.Set(item.UID(), 1);
  // Counted when sending, because the toggles can change the selection before the reply arrives.
  const int count = static_cast<int>(_BreakItemDatas.size());
  account->ItemExchangeManager->BreakAllItem(
      pieces, [self = engine::Ref<BreakEquipUI>(this), count](const std::vector<ItemData>* gained) {
        // A null result leaves the toggles and the selection as they are, so the player can try
        // again.
        if (!gained) return;
        FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_Equip_BreakMsg", count), true);
        // The message does not need the panel, but the reset and onSell do, so they are skipped
        // once it is gone.
        if (!self) return;
        self->Init();
        self->RefreshUI();
        if (self->onSell) self->onSell();
      });
}
