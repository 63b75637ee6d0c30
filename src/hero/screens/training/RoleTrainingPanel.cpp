/*
 * Switches the training tab between its four views and hands the shown one the id of the current
 * hero. Buttons and toggles set _NowMode and then call RefreshUI, while a change of hero goes
 * through SetData, which stores the id, redraws and then tells onChangeRole. Breaking fragments
 * runs in stages: check the stock, ask the player, send the request, then show the result and
 * redraw, with each later stage running in a callback.
 */
#include "hero/screens/training/RoleTrainingPanel.h"

#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/RoleManager.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/training/RoleTrainingUI_Ability.h"
#include "hero/screens/training/RoleTrainingUI_ClassUp.h"
#include "hero/screens/training/RoleTrainingUI_Fate.h"
#include "hero/screens/training/RoleTrainingUI_LevelUp.h"
#include "items/ItemExchangeManager.h"
#include "items/ItemManager.h"
#include "items/model/ItemData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ItemSourcePanel.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <memory>

// Copies the references to views and marks. The mode, hero id, sorted list and onChangeRole keep
// their initial values, so a copy starts on the ability view with no hero and no listener.
RoleTrainingPanel::RoleTrainingPanel(const RoleTrainingPanel& other)
    : UIPanel<RoleTrainingPanel>(other),
      RoleTrainingUI_Ability(other.RoleTrainingUI_Ability),
      RoleTrainingUI_Fate(other.RoleTrainingUI_Fate),
      RoleTrainingUI_LevelUp(other.RoleTrainingUI_LevelUp),
      RoleTrainingUI_ClassUp(other.RoleTrainingUI_ClassUp),
      Select_Ability(other.Select_Ability),
      Select_Fate(other.Select_Fate) {}

::RoleData* RoleTrainingPanel::RoleData() const {
  return HeroScreens::Role(_RoleID);
}

// The redraw comes before the callback, so a listener finds the panel already on the new hero. An
// id the account does not own is still stored and drawn, but no one is told.
void RoleTrainingPanel::SetData(const std::string& inRoleID) {
  _RoleID = inRoleID;
  RefreshUI();
  if (!onChangeRole) return;
  if (const ::RoleData* role = RoleData()) onChangeRole(*role);
}

// All four views are switched before the current one gets its data, so a view is filled after it
// has been activated. An empty reference is skipped.
void RoleTrainingPanel::RefreshUI() {
  EngineHelper::SetActivity(RoleTrainingUI_Ability.get(), _NowMode == NowMode::Ability);
  EngineHelper::SetActivity(RoleTrainingUI_Fate.get(), _NowMode == NowMode::Fate);
  EngineHelper::SetActivity(RoleTrainingUI_LevelUp.get(), _NowMode == NowMode::LevelUp);
  EngineHelper::SetActivity(RoleTrainingUI_ClassUp.get(), _NowMode == NowMode::ClassUp);
  switch (_NowMode) {
    case NowMode::Ability:
      if (RoleTrainingUI_Ability) RoleTrainingUI_Ability->SetData(_RoleID);
      break;
    case NowMode::Fate:
      if (RoleTrainingUI_Fate) RoleTrainingUI_Fate->SetData(_RoleID);
      break;
    case NowMode::LevelUp:
      if (RoleTrainingUI_LevelUp) RoleTrainingUI_LevelUp->SetData(_RoleID);
      break;
    case NowMode::ClassUp:
      if (RoleTrainingUI_ClassUp) RoleTrainingUI_ClassUp->SetData(_RoleID);
      break;
  }
}

void RoleTrainingPanel::ChangeRole(bool isRight) {
  GameControl* game = GameControl::Existing();
  if (!game || !game->AccountManager || !game->RoleManager()) return;
  // Sorted afresh on every step, so a hero gained since the last one is included.
  _SortRoleDatat = game->RoleManager()->SortRoleList(false);
  const int count = static_cast<int>(_SortRoleDatat.size());
  if (count == 0) return;
  int index = -1;
  for (int i = 0; i < count; ++i)
    if (_SortRoleDatat[i].StaticID == _RoleID) index = i;
  // A hero missing from the list leaves index at -1: right then gives 0, the first, and left gives
  // -2, which wraps to the last. With three heroes, right from index 2 gives 3 and wraps to 0.
  index += isRight ? 1 : -1;
  if (index < 0) index = count - 1;
  if (index >= count) index = 0;
  SetData(_SortRoleDatat[index].StaticID);
}

void RoleTrainingPanel::OnChangeRole(const std::string& inRoleID) {
  AccountData* account = HeroScreens::Account();
  if (account && account->GetRoleDataByID(inRoleID)) SetData(inRoleID);
}

// Select_Ability and Select_Fate stay as they were, since this view has no mark of its own here.
void RoleTrainingPanel::OnLevelUp() {
  _NowMode = NowMode::LevelUp;
  RefreshUI();
}

void RoleTrainingPanel::OnClassUp() {
  _NowMode = NowMode::ClassUp;
  RefreshUI();
}

// The toggle's value is ignored: a call with either value selects this view, which OnEnable relies
// on.
void RoleTrainingPanel::OnToogle_Ability(bool) {
  _NowMode = NowMode::Ability;
  EngineHelper::SetActivity(Select_Ability.get(), true);
  EngineHelper::SetActivity(Select_Fate.get(), false);
  RefreshUI();
}

void RoleTrainingPanel::OnToogle_Fate(bool) {
  _NowMode = NowMode::Fate;
  EngineHelper::SetActivity(Select_Ability.get(), false);
  EngineHelper::SetActivity(Select_Fate.get(), true);
  RefreshUI();
}

// The first enabling may come before any SetData; the ability view is then given an empty id.
void RoleTrainingPanel::OnEnable() { OnToogle_Ability(false); }

void RoleTrainingPanel::OnGetFragment() {
  const ::RoleData* role = RoleData();
  const CharacterStaticData* row = role ? role->CharacterStaticData() : nullptr;
  if (!row) return;
  const ItemStaticData* fragment = ItemStaticData::GetStaticData(row->FragmentID);
  CanvasControl* top = CanvasControl::TopCanva();
  if (!top) return;
  // The table row is captured by pointer, so it has to stay loaded until the panel arrives.
  top->ShowPanelAsync<ItemSourcePanel>(std::string(ItemSourcePanel::Name), true, [fragment](ItemSourcePanel* panel) {
    if (panel) panel->SetData(fragment);
  });
}

void RoleTrainingPanel::BreakFragment(bool isMultiple) {
  const ::RoleData* role = RoleData();
  const CharacterClassRefrenceStaticData* classRow = role ? role->CharacterClassRefrenceStaticData() : nullptr;
  if (!classRow) return;
  // The fragment comes from the row of the hero's class, whereas OnGetFragment takes it from the
  // character's own row.
  const std::string fragmentID = classRow->FragmentID;
  const ItemStaticData* source = ItemStaticData::GetStaticData(fragmentID);
  if (!source) return;
  GameControl* game = GameControl::Existing();
  if (!game || !game->AccountManager) return;
  const ItemData* owned = game->ItemManager()->GetItemByID(fragmentID);
  const int32_t count = owned ? owned->Count : 0;
  const int32_t times = isMultiple ? PublicVariableStaticData::RoleFragmentMultipleBreak() : 1;
  // With a BreakNeed of 10, a BreakCount of 2 and 5 times, the player is asked for 50 and promised
  // 10. Both totals serve the stock check and the messages; the request itself carries just
  // isMultiple.
  const int32_t need = source->BreakNeed * times;
  const int32_t get = source->BreakCount * times;
  if (count < need) {
    FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_Skill_ItemNotEnough", need), false, 0);
    return;
  }
  const ItemStaticData* target = ItemStaticData::GetStaticData(source->BreakItem);
  // The question names the item gained, so without its row nothing is asked or sent.
  if (!target) return;
  const std::string fragmentName = source->ItemName();
  // A break that needs no units may come with none owned: no stack is named.
  const std::string uid = owned ? owned->UID() : std::string();
  // The answer and the reply come later, when the panel may be gone. The lambdas hold a reference
  // they can test and copies of the strings, not this or the table rows.
  engine::Ref<RoleTrainingPanel> self(this);
  MessageBoxControl::CheckMessage(
      LocalizationText::Get("UI_MsgBox_Confirm"),
      LocalizationText::GetFormat("UI_Equip_BreakCheckMsg", fragmentName, need, target->ItemName(), get),
      [self, uid, fragmentID, fragmentName, need, isMultiple](MessageBoxControl::eMessageBoxResult result) {
        if (result != MessageBoxControl::eMessageBoxResult::Yes) return;
        GameControl* game = GameControl::Existing();
        if (!game || !game->AccountManager || !game->AccountManager->ItemExchangeManager) return;
        game->AccountManager->ItemExchangeManager->BreakItem(
            uid, fragmentID,
            [self, fragmentName, need](const std::vector<ItemData>* items) {
              // A null or empty list ends here with no reward message and no redraw.
              if (!items || items->empty()) return;
              const ItemData& first = items->front();
              FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_MsgBox_GetReward", first.Name(), first.Count),
                                             true, 0.2f);
              FloatingUpMessage::ShowMessage(LocalizationText::GetFormat("UI_MsgBox_CostItem", fragmentName, need), true, 0);
              // The messages show even if the panel has gone; just the redraw needs it.
              if (self) self->RefreshUI();
            },
            isMultiple);
      });
}
