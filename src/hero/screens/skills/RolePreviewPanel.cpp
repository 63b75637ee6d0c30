/*
 * Shows a hero as it would be at its top class and highest reachable level, whether or not the
 * player owns it. An ID is turned into a plain hero from the character table, raised and
 * recalculated against an empty account, and drawn with its passives and exclusive equipment. The
 * panel around that view keeps the current ID, steps through the sorted hero list, tells a
 * listener which hero was chosen and opens the full-screen picture. Both keep only the ID and
 * build the hero again when asked.
 */
#include "hero/screens/skills/RolePreviewPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/ui/CanvasControl.h"
#include "hero/RoleManager.h"
#include "hero/model/AttributeData.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "hero/screens/skills/RoleImagePreviewPanel.h"
#include "hero/screens/skills/RoleInfoUI.h"
#include "hero/screens/training/AttrItem.h"
#include "hero/screens/training/TrainingViews.h"
#include "items/model/EquipClassStaticData.h"
#include "items/screens/equipment/ExclusiveItem.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/LevelEventStaticData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

namespace {

// A hero made from its table row alone, with nothing of the player's copy in it; none for an empty
// or unknown ID.
std::optional<RoleData> Placeholder(const std::string& inRoleID) {
  if (inRoleID.empty()) return std::nullopt;
  const CharacterStaticData* row = CharacterStaticData::GetStaticData(inRoleID);
  if (!row) return std::nullopt;
  return RoleData(*row);
}

// The highest level the signed-in account can reach under its switches; 0
// without an account.
int32_t HighestReachableLevel() {
  AccountData* account = HeroScreens::Account();
  GameControl* game = GameControl::Existing();
  // Each link is tested before the next is followed. The 0 makes TopRole keep the level the plain
  // hero came with.
  if (!account || !account->Info || !game || !game->AccountManager || !game->VersionControlManager()) return 0;
  const LevelEventStaticData* top = account->Info->MaxLevel(game->VersionControlManager()->VersionInfo());
  return top ? top->Level : 0;
}

}  // namespace

std::optional<RoleData> RolePreviewUI::_RoleData() const { return Placeholder(_RoleID); }

std::optional<RoleData> RolePreviewUI::TopRole(const std::string& inRoleID) {
  std::optional<RoleData> role = Placeholder(inRoleID);
  // A hero that already starts at its top class has no higher state to preview, so it gives none,
  // just like an unknown ID.
  if (!role || role->IsMaxClass()) return std::nullopt;
  const CharacterStaticData* row = role->CharacterStaticData();
  RoleData top = *role;
  // Classes count from 0, so a limit of five stars gives class 4. Class and level are both set
  // before ResetAttribute, so the numbers are computed for the raised hero.
  top.Class = row->StarLimit - 1;
  top.ResetStaticData();
  if (const int32_t level = HighestReachableLevel(); level > 0) top.Level = level;
  // An account of its own keeps the player's gear, runes, skins, fates,
  // star chart and skills out of the numbers.
  top.ResetAttribute(AccountData{});
  return top;
}

void RolePreviewUI::SetData(const std::string& inRoleID) {
  _RoleID = inRoleID;
  std::optional<RoleData> top = TopRole(_RoleID);
  // What was drawn before stays on screen, although _RoleID already names the new hero.
  if (!top) return;
  const CharacterStaticData* row = top->CharacterStaticData();
  EngineHelper::SetTextValue(CharacterDescription.get(), LocalizationText::Get(row->Description));
  // The cell callback is installed once and serves later heroes too, since DisplayItem reads the
  // current members. It tests its reference to the view at each call, as the list may ask for
  // cells later.
  if (ExclusiveList && !ExclusiveList->fillCell) {
    engine::Ref<RolePreviewUI> self(this);
    ExclusiveList->fillCell = [self](engine::Transform* cell, int index) {
      if (self) self->DisplayItem(cell, index);
    };
  }
  TrainingViews::SetElementIcon(*top, ElementIcon.get());
  EngineHelper::SetTextValue(NameText.get(), top->Name());
  EngineHelper::SetTextValue(LevelText.get(), StringFormat::ToString(top->Level));
  // The top class shows every star lit. The class row itself is left as the
  // table has it: the other screens read its stars too.
  if (IconStarControl) IconStarControl->SetData(row->StarLimit, row->StarLimit);

  AttributeData attrs;
  attrs.CalculateAttr(top->CharacterAttribute().AttributeStaticData(), 1.0f);
  EngineHelper::SetTextValue(AttackValueText.get(), StringFormat::ToString(top->FightValue(nullptr, false)));
  EngineHelper::SetTextValue(AliveValueText.get(), StringFormat::ToString(attrs.AliveValue()));
  RoleAttributeRows::Fill(AttackList, DefenceList, attrs);

  // All slots are hidden first, so passives of the previous hero cannot remain when this one has
  // fewer.
  for (const auto& item : PassiveInfoList) EngineHelper::SetActivity(item.get(), false);
  const size_t classes = CharacterClassRefrenceStaticData::CharacterClassDataMap(_RoleID).size();
  const engine::Color gold = EngineHelper::ColorFormat("FFD44E").value_or(engine::Color{1, 1, 1, 1});
  // Slot i stands for class i. A hero with classes 0 to 5 fills at most slots 0 to 5, and a
  // shorter template simply shows fewer.
  for (size_t i = 0; i < PassiveInfoList.size() && i < classes; ++i) {
    AttrItem* item = PassiveInfoList[i].get();
    if (!item) continue;
    const CharacterClassRefrenceStaticData* passive =
        CharacterClassRefrenceStaticData::GetStaticData(_RoleID, static_cast<int32_t>(i));
    if (!passive || passive->PassiveInfo.empty()) {
      EngineHelper::SetActivity(item->AttrName.get(), false);
      continue;
    }
    EngineHelper::SetActivity(item, true);
    item->SetData(LocalizationText::Get(passive->PassiveInfoTitle), LocalizationText::Get(passive->PassiveInfo));
    // Grey marks a passive beyond the previewed class: with class 4 on top, the passive of class 4
    // is gold and that of class 5 grey.
    if (item->AttrValue_1)
      item->AttrValue_1->color = top->Class < passive->Class ? engine::Color{0.5f, 0.5f, 0.5f, 1.0f} : gold;
  }

  // The items and the count must be in place before RefillCells, because DisplayItem looks each
  // cell's index up in this vector.
  _ExclusiveEquips = EquipClassStaticData::GetExclusiveItems(_RoleID, true, -1);
  if (ExclusiveList) {
    ExclusiveList->totalCount = static_cast<int>(_ExclusiveEquips.size());
    ExclusiveList->RefillCells(0);
  }
}

void RolePreviewUI::DisplayItem(engine::Transform* inCell, int inIndex) {
  // An index outside the current items leaves the cell as it is.
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(_ExclusiveEquips.size())) return;
  // The slot component may sit on the cell itself or below it; the first one found among the
  // children is the fallback.
  ExclusiveItem* slot = inCell->gameObject()->GetComponent<ExclusiveItem>();
  if (!slot) {
    std::vector<ExclusiveItem*> found = inCell->gameObject()->GetComponentsInChildren<ExclusiveItem>(true);
    slot = found.empty() ? nullptr : found.front();
  }
  if (slot) slot->SetData(_RoleID, _ExclusiveEquips[static_cast<size_t>(inIndex)]);
}

std::optional<RoleData> RolePreviewPanel::_RoleData() const { return Placeholder(_RoleID); }

void RolePreviewPanel::RefreshUI() {
  if (RolePreviewUI) RolePreviewUI->SetData(_RoleID);
}

void RolePreviewPanel::SetData(const std::string& inRoleID) {
  // Stored before the refresh, because RefreshUI and _RoleData both read the ID from here.
  _RoleID = inRoleID;
  RefreshUI();
  const std::optional<RoleData> shown = _RoleData();
  // The listener gets the plain hero, not the raised one on screen. It is also told when the view
  // kept its old drawing, as long as the ID has a character row.
  if (onChangeRole && shown) onChangeRole(*shown);
}

void RolePreviewPanel::ChangeRole(bool isRight) {
  GameControl* game = GameControl::Existing();
  if (!game || !game->AccountManager || !game->RoleManager()) return;
  // Fetched again at each step, so the arrows follow the current list and not one from an earlier
  // press.
  _SortRoleDatat = game->RoleManager()->SortRoleList(true);
  const int n = static_cast<int>(_SortRoleDatat.size());
  if (n == 0) return;
  // Stays -1 when the shown hero is not in the list. A step right then lands on 0, the first; a
  // step left gives -2, which wraps to the last.
  int i = -1;
  for (int k = 0; k < n; ++k)
    if (_SortRoleDatat[static_cast<size_t>(k)].StaticID == _RoleID) i = k;
  i += isRight ? 1 : -1;
  if (i < 0) i = n - 1;
  if (i >= n) i = 0;
  // A copy of its own, so it does not depend on the list staying unchanged while SetData runs the
  // listener.
  const std::string next = _SortRoleDatat[static_cast<size_t>(i)].StaticID;
  SetData(next);
  if (CanvasControl* canvas = CanvasControl::Instance()) {
    // The hub may answer later, so the ID travels with the callback. Ownership is looked up when
    // it runs and decides whether the hub's buttons show.
    canvas->GetPanelAsync<RoleUIControl>(std::string(RoleUIControl::Name), false, [next](RoleUIControl* hub) {
      if (hub) hub->ShowHideAllButton(HeroScreens::Role(next) != nullptr);
    });
  }
  const std::optional<RoleData> shown = _RoleData();
  if (onChangeRole && shown) onChangeRole(*shown);
}

void RolePreviewPanel::OnRole2DPreview() {
  CanvasControl* top = CanvasControl::TopCanva();
  if (!top) return;
  // The ID is captured by value, so the picture belongs to the hero shown at the press even if the
  // arrows move on before the panel is ready.
  top->ShowPanelAsync<RoleImagePreviewPanel>(std::string(RoleImagePreviewPanel::Name), true,
                                             [id = _RoleID](RoleImagePreviewPanel* panel) {
                                               if (!panel) return;
                                               panel->gameObject()->SetActive(true);
                                               panel->SetData(id);
                                             });
}
