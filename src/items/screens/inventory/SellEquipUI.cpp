/*
 * Selects equipment by part and quality toggles, shows the count and price, and sells the
 * selection in one request. Init takes a fresh list of candidates and switches the toggles off;
 * RefreshUI then rebuilds the selection from that list, and OnSell sends whatever RefreshUI last
 * selected. A successful sale runs both again before the opener hears of it.
 */
#include "items/screens/inventory/SellEquipUI.h"

#include "foundation/ui/FloatingUpMessage.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/BulkEquipSelection.h"
#include "items/screens/inventory/ItemScreens.h"
#include "tables/LocalizationText.h"

#include <string>
#include <utility>

// The opener's callback and the two item lists are left out, so a copied panel starts without
// them. A new widget field has to be added here by hand.
SellEquipUI::SellEquipUI(const SellEquipUI& other)
    : UIPanel<SellEquipUI>(other),
      WeaponToggle(other.WeaponToggle),
      ArmorToggle(other.ArmorToggle),
      JewelryToggle(other.JewelryToggle),
      GoldToggle(other.GoldToggle),
      PurpleToggle(other.PurpleToggle),
      BlueToggle(other.BlueToggle),
      GreenToggle(other.GreenToggle),
      WhiteToggle(other.WhiteToggle),
      TotalCountText(other.TotalCountText),
      SellMoneyText(other.SellMoneyText) {}

void SellEquipUI::ShowPanel(std::function<void()> inCallback) {
  UIPanel<SellEquipUI>::ShowPanel([callback = std::move(inCallback)](SellEquipUI* panel) {
    if (panel && callback) panel->onSell = callback;
  });
}

void SellEquipUI::OnEnable() {
  Init();
  RefreshUI();
}

void SellEquipUI::Init() {
  bulk_equip::SwitchOff({WeaponToggle.get(), ArmorToggle.get(), JewelryToggle.get(), GoldToggle.get(),
                         PurpleToggle.get(), BlueToggle.get(), GreenToggle.get(), WhiteToggle.get()});
  _SourceItemDatas = bulk_equip::SourceItems();
  _SellItemDatas.clear();
}

void SellEquipUI::RefreshUI() {
  using bulk_equip::IsOn;
  _SellItemDatas.clear();
  int money = 0;
  for (const ItemData& item : _SourceItemDatas) {
    const ItemStaticData* row = item.ItemStaticData();
    // Items without a table row or without equipment data cannot be classified and are left out.
    if (!row || !item.EquipData) continue;
    // A piece needs both a quality and a part match: a weapon of colour 2 is selected only with
    // BlueToggle and WeaponToggle both on. A colour outside 0 to 4 matches no toggle.
    const bool quality = (row->Color == 0 && IsOn(WhiteToggle)) || (row->Color == 1 && IsOn(GreenToggle)) ||
                         (row->Color == 2 && IsOn(BlueToggle)) || (row->Color == 3 && IsOn(PurpleToggle)) ||
                         (row->Color == 4 && IsOn(GoldToggle));
    const bool part = (row->IsWeaponEquip() && IsOn(WeaponToggle)) ||
                      ((row->IsClothesEquip() || row->IsHandEquip() || row->IsShoesEquip()) && IsOn(ArmorToggle)) ||
                      ((row->IsJewelry_1() || row->IsJewelry_2()) && IsOn(JewelryToggle));
    if (!quality || !part) continue;
    _SellItemDatas.push_back(item);
    money += item.SoldSingleMoeny();
  }
  if (engine::Text* text = TotalCountText.get())
    text->text = LocalizationText::GetFormat("UI_Equip_SellCount", static_cast<int>(_SellItemDatas.size()));
  if (engine::Text* text = SellMoneyText.get()) text->text = std::to_string(money);
}

void SellEquipUI::OnSell() {
  ItemManager* items = ItemScreens::ItemRequests();
  if (!items) return;
  InsertionOrderedMap<int32_t> sold;
  for (const ItemData& item : _SellItemDatas) sold.Set(item.UID(), 1);
  // Noted now, as the toggles can change the selection before the answer arrives.
  const int count = static_cast<int>(_SellItemDatas.size());
  items->SellItem(sold, [self = engine::Ref<SellEquipUI>(this), count](const ItemSellResult* result) {
    if (!result) return;
    FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_Equip_SellMsg", count, result->GetMoney), true);
    // The message above needs no panel; the rest does, and it may be gone by now.
    if (!self) return;
    self->Init();
    self->RefreshUI();
    if (self->onSell) self->onSell();
  });
}
