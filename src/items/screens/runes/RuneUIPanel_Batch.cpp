// The rune screen's actions on many runes at once: putting on the best bag
// rune of every part, and selling the picks of the batch-sell mode.
#include <utility>

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "items/ItemManager.h"
#include "items/RuneManager.h"
#include "items/model/ItemSellResult.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneRecords.h"
#include "items/screens/runes/RuneInfoUI.h"
#include "items/screens/runes/RuneUIPanel.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

namespace {

// Runs the two multi-rune actions of the screen. Auto-equip splits the account's runes into worn
// and bag, picks one rune per part and sends the resulting loadout as one request. Batch sell is a
// mode: entering it switches the visible controls, taps on icons toggle entries in
// _OperationSelectItems, and the OK button asks the player before it sells those entries. That map
// and _NowOperationMode are shared with the feeding mode, so OnOperationOK has to look at the mode
// before it acts. Both actions finish in callbacks, which test the panel before they touch it.
int32_t ColorOf(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row ? row->Color : 0;
}

// The part number as text, since the map of chosen runes is keyed by string: part 3 gives "3", and
// an item without a static row gives "0".
std::string PartKeyOf(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return std::to_string(row ? row->EQUIP_PART : 0);
}

// A rune without a slot's part (a row naming none) cannot be worn: putting it
// on would file it under a slot the hero does not have.
bool FitsASlot(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row && row->EQUIP_PART >= 1 && row->EQUIP_PART <= RuneManager::RuneMaxCount;
}

// Null when there is no item manager or it finds no item for the UID, so callers must test the
// result.
const ItemData* OwnedItem(std::string_view inUID) {
  ItemManager* items = GameControl::Instance()->ItemManager();
  return items ? items->GetItemByUID(inUID) : nullptr;
}

}  // namespace

// Starts from what the hero wears and lets bag runes fill free parts or replace runes of a lower
// color. Color is the one measure compared; level plays no part.
void RuneUIPanel::OnAutoEquip() {
  GameControl* game = GameControl::Instance();
  AccountData* account = game->AccountData();
  RuneManager* runes = game->AccountManager ? game->AccountManager->RuneManager.get() : nullptr;
  if (!account || !runes) return;
  std::vector<const ItemData*> bag;
  std::vector<const ItemData*> worn;
  // A rune worn by another hero lands in neither list, so this hero's auto-equip does not take it
  // away. The pointers lead into account->Items, which must not change until the UIDs are copied
  // into the request.
  for (const ItemData& item : account->Items) {
    if (!item.RuneData) continue;
    if (item.EquipRoleID.empty())
      bag.push_back(&item);
    else if (item.EquipRoleID == _NowRoleID)
      worn.push_back(&item);
  }

  // Part -> the rune chosen for it, parts in the order first met.
  InsertionOrderedMap<const ItemData*> chosen;
  for (const ItemData* rune : worn) {
    // Two runes on one part: the hero's loadout is not one to rebuild.
    if (chosen.Contains(PartKeyOf(*rune))) return;
    chosen.Set(PartKeyOf(*rune), rune);
  }
  RuneEquipRequest request;
  // The comparison is strict, so a tie keeps the rune already chosen. With a worn rune of color 3
  // and bag runes of colors 3 and 4 for the same part, the first bag rune changes nothing and the
  // second takes the part.
  for (const ItemData* rune : bag) {
    if (!FitsASlot(*rune)) continue;
    const ItemData** entry = chosen.Find(PartKeyOf(*rune));
    if (!entry) {
      chosen.Set(PartKeyOf(*rune), rune);
    } else if (ColorOf(**entry) < ColorOf(*rune)) {
      request.UnEquipRuneList.push_back((*entry)->UID());
      *entry = rune;
    }
  }
  // Indexing EquipRuneList creates the hero's entry, so it is done just when there is something to
  // put in. The list names the whole loadout, including worn runes that stay, not just the
  // changes.
  if (!chosen.empty()) {
    std::vector<std::string>& putOn = request.EquipRuneList[_NowRoleID];
    for (const auto& [part, rune] : chosen) putOn.push_back(rune->UID());
  }
  if (request.EquipRuneList.empty() && request.UnEquipRuneList.empty()) return;

  // Copied because the reply comes through a callback, and _NowRoleID may name another hero by
  // then.
  const std::string roleID = _NowRoleID;
  // Must be read before the save, as the callback compares it with the value after the change.
  const int64_t before = HeroFightValue(roleID);
  runes->SaveRuneEquip(request, [self = engine::Ref<RuneUIPanel>(this), roleID, before](bool ok) {
    if (!ok) return;
    if (self) self->RefreshUI();
    RoleUIControl::GetPanel([](RoleUIControl* hub) {
      if (hub) hub->RefreshRemind_Rune();
    });
    // Needs no panel, so the change in fight value is still shown when self is empty.
    ShowFightValueChange(roleID, before);
  });
}

void RuneUIPanel::BatchDecompose() {
  _NowOperationMode = eOperationMode::BatchSell;
  // Hide first, then show: an object that is in both lists ends up visible.
  for (const engine::Ref<engine::GameObject>& go : AllOperationObjects) EngineHelper::SetActivity(go.get(), false);
  for (const engine::Ref<engine::GameObject>& go : BatchDecomposeObjects) EngineHelper::SetActivity(go.get(), true);
  CancelAllSelect();
  EngineHelper::SetActivity(_RuneInfoUI_Right.get(), false);
  if (RuneInfoUI* left = _RuneInfoUI_Left.get()) left->Refresh(eOperationMode::BatchSell);
}

// Adds one unit price per entry and ignores the stored count, which matches ConfirmBatchSell
// selling each entry as 1. A UID that no longer finds an item adds nothing.
int64_t RuneUIPanel::BatchSellTotal() const {
  int64_t total = 0;
  for (const auto& [uid, count] : *_OperationSelectItems)
    if (const ItemData* rune = OwnedItem(uid)) total += rune->SoldSingleMoeny();
  return total;
}

void RuneUIPanel::OnBatchSellIconClick(ItemIconControl& inIcon) {
  const ItemData* item = inIcon.ItemData();
  if (!item) return;
  // Tested before the picks are touched, so tapping a locked rune changes neither the selection
  // nor the total.
  if (item->IsLock) {
    FloatingUpMessage::ShowMessage(LocalizationText::Get("UI_ItemLocked"), true, 0);
    return;
  }
  // The mode starts with nothing picked: a tap is how the player picks.
  InsertionOrderedMap<int32_t>& picks = *_OperationSelectItems;
  // Decided before the map changes, because the same flag then drives the icon's selection mark.
  // Tapping one rune twice adds it and removes it again.
  const bool picked = !picks.Contains(item->UID());
  if (picked)
    picks.Set(item->UID(), 1);
  else
    picks.Erase(item->UID());
  EngineHelper::SetActivity(inIcon.Select.get(), picked);
  ShowCost(BatchSellTotal());
}

// In a mode other than these two, the button does nothing.
void RuneUIPanel::OnOperationOK() {
  if (_NowOperationMode == eOperationMode::AddExp)
    ConfirmAddExp();
  else if (_NowOperationMode == eOperationMode::BatchSell)
    ConfirmBatchSell();
}

void RuneUIPanel::ConfirmBatchSell() {
  if (_OperationSelectItems->empty()) return;
  const ItemStaticData* money = ItemStaticData::GetStaticData(ItemStaticData::MoneyItemID);
  const std::string text =
      LocalizationText::GetFormat("UI_ItemSell_PreCheck", BatchSellTotal(), money ? money->ItemName() : std::string());
  // The picks are sold as they stand when the player says Yes.
  MessageBoxControl::CheckMessage(LocalizationText::Get("UI_MsgBox_Confirm"), text,
                                  [self = engine::Ref<RuneUIPanel>(this)](MessageBoxControl::eMessageBoxResult answer) {
                                    if (answer != MessageBoxControl::eMessageBoxResult::Yes || !self) return;
                                    ItemManager* items = GameControl::Instance()->ItemManager();
                                    if (!items) return;
                                    // A rune is sold whole, whatever count its entry holds.
                                    InsertionOrderedMap<int32_t> sale;
                                    for (const auto& [uid, count] : *self->_OperationSelectItems) sale.Set(uid, 1);
                                    // The picks may have been emptied while the box was open, and
                                    // then there is nothing to send.
                                    if (sale.empty()) return;
                                    items->SellItem(sale, [self](const ItemSellResult* result) {
                                      if (!result) return;
                                      // Shown before the panel is tested, so the player learns of
                                      // the money received even if the screen is gone.
                                      FloatingUpMessage::ShowMessage(
                                          LocalizationText::GetFormat("UI_GetMoney", result->GetMoney), true, 0);
                                      if (!self) return;
                                      self->RefreshUI();
                                      self->CancelOperation();
                                      self->PlayDestorySound();
                                    });
                                  });
}
