/*
 * Turns the ticked parts and qualities into one sale request. Init unticks everything and copies
 * the sellable runes out of the account, Refresh filters those copies into the selection and
 * writes both texts, and OnSell sends the selection. Init does not touch the texts, so Refresh has
 * to follow it, as it does on enabling and after a sale.
 */
#include "items/screens/runes/RuneSellPanel.h"

#include "foundation/ui/FloatingUpMessage.h"
#include "items/ItemManager.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemScreens.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace {

// A toggle that is not bound counts as off.
bool IsOn(const engine::Ref<engine::Toggle>& inToggle) { return inToggle && inToggle->isOn(); }

}  // namespace

RuneSellPanel::RuneSellPanel(const RuneSellPanel& other)
    : UIPanel<RuneSellPanel>(other),
      Part_1(other.Part_1),
      Part_2(other.Part_2),
      Part_3(other.Part_3),
      Part_4(other.Part_4),
      Part_5(other.Part_5),
      Part_6(other.Part_6),
      White(other.White),
      Green(other.Green),
      Blue(other.Blue),
      Purple(other.Purple),
      Gold(other.Gold),
      Count(other.Count),
      TotalMoney(other.TotalMoney) {}

// An empty callback is skipped, so it does not erase the onSell already set.
void RuneSellPanel::ShowPanel(std::function<void()> inCallback) {
  UIPanel<RuneSellPanel>::ShowPanel([callback = std::move(inCallback)](RuneSellPanel* panel) {
    if (panel && callback) panel->onSell = callback;
  });
}

void RuneSellPanel::OnEnable() {
  Init();
  Refresh();
}

std::vector<engine::Toggle*> RuneSellPanel::Toggles() const {
  return {Part_1.get(), Part_2.get(), Part_3.get(), Part_4.get(),  Part_5.get(), Part_6.get(),
          White.get(),  Green.get(),  Blue.get(),   Purple.get(), Gold.get()};
}

void RuneSellPanel::Init() {
  // Unticks without the change event, which would otherwise run Refresh over the old copies for
  // each toggle.
  for (engine::Toggle* toggle : Toggles())
    if (toggle) toggle->SetIsOnWithoutNotify(false);
  // Cleared before the account check, so without an account nothing remains to sell.
  _SourceItemDatas.clear();
  _SellItemDatas.clear();
  const AccountData* account = ItemScreens::Account();
  if (!account) return;
  for (const ItemData& item : account->Items) {
    const ItemStaticData* row = item.ItemStaticData();
    if (!row || !row->IsRune() || !item.RuneData || !item.EquipRoleID.empty() || item.IsLock) continue;
    _SourceItemDatas.push_back(item);
  }
}

void RuneSellPanel::Refresh() {
  const std::array<bool, 6> parts = {IsOn(Part_1), IsOn(Part_2), IsOn(Part_3),
                                     IsOn(Part_4), IsOn(Part_5), IsOn(Part_6)};
  // Colour 5 (red) has no toggle: red runes are never sold in bulk.
  const std::array<bool, 5> qualities = {IsOn(White), IsOn(Green), IsOn(Blue), IsOn(Purple), IsOn(Gold)};
  _SellItemDatas.clear();
  int64_t money = 0;
  for (const ItemData& item : _SourceItemDatas) {
    const ItemStaticData* row = item.ItemStaticData();
    if (!row || !item.RuneData) continue;
    // The range check comes before the index: part 3 reads parts[2], while part 0 or 7 matches
    // nothing. Colours start at 0 and need no shift, and colour 5 stops at the check.
    const bool part = row->EQUIP_PART >= 1 && row->EQUIP_PART <= 6 && parts[static_cast<size_t>(row->EQUIP_PART - 1)];
    const bool quality = row->Color >= 0 && row->Color <= 4 && qualities[static_cast<size_t>(row->Color)];
    if (!part || !quality) continue;
    _SellItemDatas.push_back(item);
    money += item.SoldSingleMoeny();
  }
  if (engine::Text* text = Count.get())
    text->text = LocalizationText::GetFormat("UI_Equip_SellCount", static_cast<int>(_SellItemDatas.size()));
  if (engine::Text* text = TotalMoney.get()) text->text = std::to_string(money);
}

void RuneSellPanel::OnSell() {
  ItemManager* items = ItemScreens::ItemRequests();
  if (!items) return;
  // Keeps insertion order, so the request lists the runes in the order they were selected. Each
  // UID is one rune, hence the 1.
  InsertionOrderedMap<int32_t> sold;
  for (const ItemData& item : _SellItemDatas) sold.Set(item.UID(), 1);
  // Taken now, because the selection can change before the reply and Init empties it.
  const int count = static_cast<int>(_SellItemDatas.size());
  items->SellItem(sold, [self = engine::Ref<RuneSellPanel>(this), count](const ItemSellResult* result) {
    // On a null result the ticks and the selection stay as they were.
    if (!result) return;
    FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_Rune_SellMsg", count, result->GetMoney), true, 0);
    // The message is shown even when the panel is gone; only the reset needs it alive. onSell runs
    // last, when the panel already shows the new state.
    if (!self) return;
    self->Init();
    self->Refresh();
    if (self->onSell) self->onSell();
  });
}
