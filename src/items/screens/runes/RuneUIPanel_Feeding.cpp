// The rune screen's feeding mode: the grid picks materials for the rune the
// feeding panel shows, the screen prices and confirms the picks, sends the
// level-up and plays its result.
#include <algorithm>
#include <cmath>
#include <utility>

#include "app/GameControl.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/DataTable.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FightValueUpMessageUI.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/RuneManager.h"
#include "items/model/ItemStaticData.h"
#include "items/model/RuneLevelGroupStaticData.h"
#include "items/model/RuneRecords.h"
#include "items/screens/equipment/EquipAddLevelShowUI.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/inventory/ItemInfo_FullScreen.h"
#include "items/screens/runes/RuneUIPanel.h"
#include "pets/AccountBuffManager.h"
#include "pets/PetFateManager.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

namespace {

// Carries one feeding round from the choice of a rune to the display of its result. PrepareAddExp
// enters the mode and filters the grid; taps, cut-backs and the one-key fill then change
// _OperationSelectItems, which maps an item UID to the number picked, and pass it on to the
// feeding panel and the cost label. ConfirmAddExp checks level and money, then sends copies of the
// picks and the rune. On success OnRuneUpgraded plays the result and opens a new round with the
// upgraded rune. The fed rune itself is held by the feeding panel and is read through FedRune.
AccountData* Account() { return GameControl::Instance()->AccountData(); }

// Without account info the balance counts as 0, so a cost above 0 is shown in red and refused on
// confirm.
int64_t Money() {
  const AccountData* account = Account();
  return account && account->Info ? account->Info->Money : 0;
}

// An item without a static row counts as not stackable, so a second tap on it removes the pick
// instead of adding one more.
int32_t StackLimitOf(const ItemData& inItem) {
  const ItemStaticData* row = inItem.ItemStaticData();
  return row ? row->StackLimit() : 1;
}

// A rune whose level row is not found counts as not at the top.
bool IsAtTop(const RuneData& inRune) {
  const RuneLevelGroupStaticData* level = inRune.RuneNowLevelStaticData();
  return level && level->IsMaxLevel();
}

// A fraction taken off the price, as AddExpCost multiplies by one minus it. Without an account
// manager or pet data it is 0, which means full price.
float RuneMoneyReduction() {
  GameControl* game = GameControl::Existing();
  AccountManager* root = game ? game->AccountManager.get() : nullptr;
  if (!root || !root->PetFateManager) return 0.0f;
  return AccountBuffManager::UpgradeRuneMoneyReduce(root->PetFateManager->GetPetFateData(false));
}

void MaxLevelMessage() {
  MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                 LocalizationText::Get("UI_Rune_MaxUpgrade"));
}

std::string CountText(int32_t inPicked, int32_t inCount) {
  return std::to_string(inPicked) + "/" + std::to_string(inCount);
}

}  // namespace

// Rounds down twice, before and after the reduction, and the order matters. For 11 exp at 0.5 each
// with a reduction of 0.25, 5.5 becomes 5, then 3.75 becomes 3; rounding just once at the end
// would give 4.
int32_t RuneUIPanel::AddExpCost(int32_t inExp, float inCostMoney, float inReduction) {
  const float base = std::floor(static_cast<float>(inExp) * inCostMoney);
  // A cost past the 32-bit range (a design row's price on a big feeding)
  // stops at its end rather than wrapping into a small or negative price.
  return MathHelper::FloorToInt(base * (1.0f - inReduction));
}

// Null covers a missing feeding panel, a panel without a rune and an item without rune data. A
// caller that gets a pointer can therefore use RuneData without a further test, but should copy
// the item if it needs it in a later callback.
const ItemData* RuneUIPanel::FedRune() const {
  const ::RuneUpgradePanel* feeding = RuneUpgradePanel.get();
  const ItemData* rune = feeding ? feeding->RuneItemData() : nullptr;
  return rune && rune->RuneData ? rune : nullptr;
}

// Also false when no rune is being fed, so callers that go on to use the rune still have to test
// FedRune.
bool RuneUIPanel::IsFedRuneAtTop() const {
  const ItemData* rune = FedRune();
  return rune && IsAtTop(*rune->RuneData);
}

// The whole selection is priced at the rate of the rune's present level, even if the exp would
// carry it through several levels. Without a rune or level row the rate is 0.
int32_t RuneUIPanel::SelectionCost() const {
  const ItemData* rune = FedRune();
  const RuneLevelGroupStaticData* level = rune ? rune->RuneData->RuneNowLevelStaticData() : nullptr;
  const float costMoney = level ? level->CostMoney : 0.0f;
  return AddExpCost(::RuneUpgradePanel::MaterialExp(*_OperationSelectItems), costMoney, RuneMoneyReduction());
}

// ConfirmAddExp parses this label back into a number, so the text must stay plain digits with no
// separators or unit. A cost equal to the balance keeps the normal color.
void RuneUIPanel::ShowCost(int64_t inCost) {
  EngineHelper::SetTextValue(CostMoneyText.get(), std::to_string(inCost));
  EngineHelper::SetTextColor(CostMoneyText.get(), inCost > Money() ? engine::Color::red() : MoneyColor);
}

// Gives 0 when the account or the hero is not found. Any fraction of the fight value is cut off,
// so callers compare whole numbers.
int64_t RuneUIPanel::HeroFightValue(const std::string& inRoleID) {
  AccountData* account = Account();
  RoleData* role = account ? account->GetRoleDataByID(inRoleID) : nullptr;
  return role ? static_cast<int64_t>(role->FightValue(account, true)) : 0;
}

// Takes the earlier value from the caller, which must have read it before the change. Equal values
// show nothing.
void RuneUIPanel::ShowFightValueChange(const std::string& inRoleID, int64_t inBefore) {
  const int64_t after = HeroFightValue(inRoleID);
  if (after != inBefore) FightValueUpMessageUI::Show(inBefore, after, 0);
}

void RuneUIPanel::PrepareAddExp(const ItemData& inRuneItem) {
  // The item may live in a list rebuilt below.
  const ItemData rune = inRuneItem;
  _NowOperationMode = eOperationMode::AddExp;
  ShowRunePos();
  ::ItemGridListUIControl* grid = ItemGridListUIControl.get();
  // The fed rune must not be offered as its own material. The grid is given the list again just
  // when an entry was really removed.
  if (std::erase_if(_RuneItems, [&rune](const ItemData& listed) { return listed.UID() == rune.UID(); }) > 0 && grid)
    grid->Items(_RuneItems);
  // Locked runes are dropped from the list as well, so the grid does not offer them as material.
  if (std::erase_if(_RuneItems, [](const ItemData& listed) { return listed.IsLock; }) > 0 && grid)
    grid->Items(_RuneItems);
  // The general hiding comes first; the other way round, an object in both lists would end up
  // hidden.
  for (const engine::Ref<engine::GameObject>& go : AllOperationObjects) EngineHelper::SetActivity(go.get(), false);
  for (const engine::Ref<engine::GameObject>& go : AddexpObjects) EngineHelper::SetActivity(go.get(), true);
  EngineHelper::SetActivity(_RuneInfoUI_Left.get(), false);
  EngineHelper::SetActivity(_RuneInfoUI_Right.get(), false);
  if (::RuneUpgradePanel* feeding = RuneUpgradePanel.get()) {
    feeding->gameObject()->SetActive(true);
    feeding->SetData(&rune);
    // The feeding panel's cancel goes through the screen, so the mode ends as a whole and not just
    // in that panel.
    feeding->onCancel = [self = engine::Ref<RuneUIPanel>(this)] {
      if (self) self->CancelOperation();
    };
  }
  // Nothing is priced yet, and ConfirmAddExp reads this label as a number, so it starts at "0"
  // rather than empty.
  EngineHelper::SetTextValue(CostMoneyText.get(), "0");
}

// A tap on a stackable item adds one unit up to the owned count, and OnMaterialCutBack takes units
// away. An item that does not stack is switched on and off by taps. Each refusal returns before
// the picks change, so a refused tap leaves no entry behind.
void RuneUIPanel::OnMaterialClick(ItemIconControl* inIcon) {
  if (_NowOperationMode != eOperationMode::AddExp) return;
  const ItemData* shown = inIcon ? inIcon->ItemData() : nullptr;
  if (!shown) return;
  const ItemData item = *shown;
  InsertionOrderedMap<int32_t>& picks = *_OperationSelectItems;
  const bool stackable = StackLimitOf(item) > 1;
  bool picked = true;
  if (!stackable && picks.Contains(item.UID())) {
    picks.Erase(item.UID());
    picked = false;
  } else {
    if (IsFedRuneAtTop()) return MaxLevelMessage();
    const int32_t* count = picks.Find(item.UID());
    // All owned units are already picked: with a count of 5, the sixth tap ends here.
    if (count && *count >= item.Count) return;
    const ItemData* rune = FedRune();
    if (!rune) return;
    // The trial runs on a clone, because ProcessAddExp changes the rune it is called on and the
    // real one is still on display.
    std::optional<ItemData> preview = EngineHelper::DeepClone(rune);
    if (!preview || !preview->RuneData) return;
    // Only the earlier picks are tried, not the unit being tapped. If the rune lacks 300 exp and
    // 250 are picked, a unit worth 100 is still accepted although it overshoots; with 300 picked,
    // the next tap is refused.
    preview->RuneData->ProcessAddExp(::RuneUpgradePanel::MaterialExp(picks));
    // The picks already reach the top: one more would be wasted.
    if (IsAtTop(*preview->RuneData)) return;
    picks[item.UID()] += 1;
  }
  EngineHelper::SetActivity(inIcon->Select.get(), picked);
  if (::RuneUpgradePanel* feeding = RuneUpgradePanel.get()) feeding->UpdateAddExpMaterial(_OperationSelectItems);
  if (stackable) {
    inIcon->SetCutBackButtonShowHide(true);
    const int32_t* count = picks.Find(item.UID());
    EngineHelper::SetTextValue(inIcon->Count.get(), CountText(count ? *count : 0, item.Count));
  }
  RefreshCostMoneyInfo();
}

// Takes one unit back: 2 becomes 1 and the icon stays marked, 1 becomes 0 and the entry goes. An
// item that is not picked is left alone.
void RuneUIPanel::OnMaterialCutBack(ItemIconControl* inIcon) {
  const ItemData* item = inIcon ? inIcon->ItemData() : nullptr;
  if (!item || _NowOperationMode != eOperationMode::AddExp) return;
  InsertionOrderedMap<int32_t>& picks = *_OperationSelectItems;
  int32_t* count = picks.Find(item->UID());
  if (!count) return;
  *count = std::max(0, *count - 1);
  if (*count > 0) {
    EngineHelper::SetTextValue(inIcon->Count.get(), CountText(*count, item->Count));
    EngineHelper::SetActivity(inIcon->Select.get(), true);
  } else {
    // An entry must not stay behind with a count of 0, as ConfirmAddExp tells from an empty map
    // that nothing is picked.
    picks.Erase(item->UID());
    inIcon->SetCutBackButtonShowHide(false);
    EngineHelper::SetTextValue(inIcon->Count.get(), CountText(0, item->Count));
    EngineHelper::SetActivity(inIcon->Select.get(), false);
  }
  if (::RuneUpgradePanel* feeding = RuneUpgradePanel.get()) feeding->UpdateAddExpMaterial(_OperationSelectItems);
  RefreshCostMoneyInfo();
}

void RuneUIPanel::RefreshCostMoneyInfo() {
  if (_NowOperationMode != eOperationMode::AddExp) return;
  ShowCost(SelectionCost());
}

// Does not change the selection, which is OnMaterialClick's work; an unlocked item just has the
// present picks priced again.
void RuneUIPanel::OnAddExpIconClick(const ItemData& inItem) {
  if (inItem.IsLock) {
    FloatingUpMessage::ShowMessage(LocalizationText::Get("UI_ItemLocked"), true, 0);
    return;
  }
  RefreshCostMoneyInfo();
}

// Replaces the selection with enough exp items to bring the rune to the top of its level group, as
// far as the account's stock reaches. Picks made by hand are dropped first.
void RuneUIPanel::OneKeyMaterial() {
  if (_NowOperationMode != eOperationMode::AddExp) return;
  InsertionOrderedMap<int32_t>& picks = *_OperationSelectItems;
  picks.clear();
  ::ItemGridListUIControl* grid = ItemGridListUIControl.get();
  if (grid) grid->Items(_RuneItems);
  const ItemData* rune = FedRune();
  const RuneLevelGroupStaticData* level = rune ? rune->RuneData->RuneNowLevelStaticData() : nullptr;
  if (!rune || !level || level->IsMaxLevel()) return;
  // The exp still missing is the sum of CostExp over the group's rows minus what the rune has
  // gathered. Rows of 100, 200 and 300 with 150 gathered leave 450. The sum is kept in 64 bits so
  // that large tables do not overflow it.
  int64_t need = -int64_t{rune->RuneData->TotalExp()};
  for (const RuneLevelGroupStaticData& row : RuneLevelGroupStaticData::GetStaticDataList(level->GroupID))
    need += row.CostExp;

  std::vector<const ItemData*> candidates;
  // Searches the account's items rather than the grid's, so an item can be picked and priced
  // without having an icon on screen.
  if (const AccountData* account = Account())
    for (const ItemData& item : account->Items) {
      const ItemStaticData* row = item.ItemStaticData();
      if (row && row->IsRuneExpItem()) candidates.push_back(&item);
    }
  // The largest exp goes first, which keeps the number of units low. Items of equal exp stay in
  // account order, so the same stock gives the same picks.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const ItemData* a, const ItemData* b) { return a->SupportExp() > b->SupportExp(); });
  // A need of exactly 0 still takes one more: the picks run while it is
  // not below 0.
  for (const ItemData* candidate : candidates) {
    int32_t taken = 0;
    while (need >= 0 && taken < candidate->Count) {
      ++taken;
      need -= candidate->SupportExp();
    }
    if (taken > 0) picks.Set(candidate->UID(), taken);
  }

  // The feeding panel gets a copy here, whereas a tap hands it the screen's own map.
  if (::RuneUpgradePanel* feeding = RuneUpgradePanel.get())
    feeding->UpdateAddExpMaterial(std::make_shared<InsertionOrderedMap<int32_t>>(picks));
  RefreshCostMoneyInfo();

  const engine::Ref<RuneUIPanel> self(this);
  // The handlers are set on each icon before the unpicked ones are skipped, so items the fill left
  // out can still be tapped.
  for (ItemIconControl* icon : GridIcons()) {
    icon->SetOnClick([self](ItemIconControl* clicked) {
      if (self) self->OnMaterialClick(clicked);
    });
    icon->OnCutBackClick = [self](ItemIconControl* clicked) {
      if (self) self->OnMaterialCutBack(clicked);
    };
    const ItemData* item = icon->ItemData();
    const int32_t* count = item ? picks.Find(item->UID()) : nullptr;
    if (!count || *count <= 0) continue;
    EngineHelper::SetActivity(icon->Select.get(), true);
    icon->SetCutBackButtonShowHide(true);
    EngineHelper::SetTextValue(icon->Count.get(), CountText(*count, item->Count));
  }
}

void RuneUIPanel::ConfirmAddExp() {
  if (_OperationSelectItems->empty()) return;
  if (IsFedRuneAtTop()) return MaxLevelMessage();
  const ItemData* rune = FedRune();
  GameControl* game = GameControl::Instance();
  RuneManager* runes = game->AccountManager ? game->AccountManager->RuneManager.get() : nullptr;
  if (!rune || !runes) return;
  // The price the player was shown is the one checked.
  int32_t cost = 0;
  if (CostMoneyText) DataTable::TryParseInt32(CostMoneyText->text, cost);
  // A cost equal to the balance passes. This test must come before the request, as nothing after
  // it looks at the money again.
  if (cost > Money()) {
    MessageBoxControl::ShowMessage(LocalizationText::Get("UI_MsgBox_Confirm"),
                                   LocalizationText::Get("UI_Skill_ErrMsg_MoneyError"));
    return;
  }
  // The reply arrives through a callback, when the picks, the hero or the panel's rune may have
  // changed. Materials, hero, fight value and rune are therefore fixed here, before the request
  // goes out.
  const InsertionOrderedMap<int32_t> materials = *_OperationSelectItems;
  const std::string roleID = _NowRoleID;
  const int64_t fightValue = HeroFightValue(roleID);
  const ItemData before = *rune;
  runes->RuneUpgrade(
      before, materials,
      [self = engine::Ref<RuneUIPanel>(this), before, roleID, fightValue](const RuneUpgradeResult* result) {
        // Without a result the mode and the picks stay as they are, so the player can confirm
        // again.
        if (!result || !self) return;
        self->OnRuneUpgraded(result->RuneItemData, before, roleID, fightValue);
      });
}

void RuneUIPanel::OnRuneUpgraded(const ItemData& inUpgraded, const ItemData& inBefore, const std::string& inRoleID,
                                 int64_t inFightValueBefore) {
  const engine::Ref<RuneUIPanel> self(this);
  // Everything is captured by value, because this may run long after the references passed in have
  // ended. It holds the closing steps for each path below, with or without the animation.
  auto done = [self, upgraded = inUpgraded, before = inBefore, roleID = inRoleID, inFightValueBefore] {
    if (!self) return;
    self->RefreshUI();
    // The finished round is closed before PrepareAddExp opens the next one with the upgraded rune;
    // in the opposite order the cancel would hit the new round.
    self->CancelOperation();
    self->PrepareAddExp(upgraded);
    ItemInfo_FullScreen::ShowRuneInfo(
        &upgraded, self->_NowRoleID, [] {}, &before, false);
    ShowFightValueChange(roleID, inFightValueBefore);
  };
  ::RuneUpgradePanel* feeding = RuneUpgradePanel.get();
  CanvasControl* top = CanvasControl::TopCanva();
  // With no canvas to show on or no rune to animate, the closing steps run at once.
  if (!top || !feeding || !feeding->RuneItemData()) return done();
  std::vector<engine::Ref<engine::GameObject>> cells;
  // The panel is fetched asynchronously and cells may be gone by then, so they are held as
  // references that can be tested later, not as raw pointers.
  for (engine::GameObject* cell : feeding->GetMaterialItemObjects()) cells.emplace_back(cell);
  top->GetPanelAsync<EquipAddLevelShowUI>(std::string(EquipAddLevelShowUI::Name),
                                          [rune = *feeding->RuneItemData(), cells, done](EquipAddLevelShowUI* show) {
                                            // If the panel could not be had, the closing steps
                                            // still have to run, or the screen would stay in the
                                            // finished round with its old picks.
                                            if (!show) return done();
                                            show->gameObject()->SetActive(true);
                                            // The last sibling is drawn over the others, which
                                            // puts the animation in front of the rune screen.
                                            show->transform()->SetAsLastSibling();
                                            std::vector<engine::GameObject*> objects;
                                            for (const engine::Ref<engine::GameObject>& cell : cells)
                                              if (cell) objects.push_back(cell.get());
                                            // The closing steps are handed over to the animation
                                            // panel, and the cells that no longer exist have been
                                            // left out.
                                            show->SetData_AddExp(rune, std::move(objects), done);
                                          });
}
