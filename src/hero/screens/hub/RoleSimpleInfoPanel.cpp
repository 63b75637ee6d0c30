/*
 * Draws one hero's short card and puts that hero in the lobby showroom. SetData settles the ID,
 * switches the showroom, then fills the skill list, title, name and stars from the static row. The
 * skill cells are drawn through DisplaySkillItem, which reads the skill IDs and click callback
 * that SetData stored beforehand.
 */
#include "hero/screens/hub/RoleSimpleInfoPanel.h"

#include "app/MiscSetting.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/RoleData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/skills/SkillWidgets.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "startup/model/AccountData.h"

::RoleData* RoleSimpleInfoPanel::_RoleData() const { return HeroScreens::Role(_RoleID); }

// Called from both Start and SetData, so the list has its fill action whichever runs first. An
// action already set is kept.
void RoleSimpleInfoPanel::GiveSkillListItsAction() {
  if (!SkillList || SkillList->fillCell) return;
  engine::Ref<RoleSimpleInfoPanel> self(this);
  SkillList->fillCell = [self](engine::Transform* cell, int index) {
    if (self) self->DisplaySkillItem(cell, index);
  };
}

void RoleSimpleInfoPanel::Start() { GiveSkillListItsAction(); }

void RoleSimpleInfoPanel::SetData(const std::string& inRoleID,
                                  std::function<void(SimpleSkillIconControl*)> inClickSkillCallback,
                                  bool isUseRoleData) {
  GiveSkillListItsAction();
  OnClickSkillCallback = std::move(inClickSkillCallback);
  // A given ID wins, and an empty one keeps the hero already shown. Only when there is none yet is
  // the account's first hero taken; with no heroes the ID stays empty and nothing is drawn.
  if (!inRoleID.empty()) {
    _RoleID = inRoleID;
  } else if (_RoleID.empty()) {
    const AccountData* account = HeroScreens::Account();
    const std::vector<std::string> ids = account ? account->RoleIDs() : std::vector<std::string>();
    if (!ids.empty()) _RoleID = ids.front();
  }
  // The ID and callback are already stored here, so a hidden panel remembers its hero and a later
  // call with an empty ID draws it.
  if (!gameObject()->activeInHierarchy()) return;
  const CharacterStaticData* row = _RoleID.empty() ? nullptr : CharacterStaticData::GetStaticData(_RoleID);
  if (Game::LobbyControl* lobby = Game::LobbyControl::Instance()) {
    lobby->Init();
    if (Game::LobbyCharacterControl* showroom = lobby->LobbyCharacterControl())
      showroom->ChangeCharacter(row, Game::LobbyCameraMode::RoleSelect, "");
  }
  if (!row) return;
  // Must be set before RefillCells, since the cell count and each cell's skill come from it.
  _DefaultSkillList = row->GetCreateRoleAutoLearnSkillList();
  if (SkillList) {
    SkillList->totalCount = static_cast<int>(_DefaultSkillList.size());
    SkillList->RefillCells(0);
  }
  if (ElementIcon_Simple)
    ItemIconControl::GetIconSrpite(MiscSetting::Instance().GetElementIcon(row->Element), ElementIcon_Simple.get(),
                                   nullptr);
  if (Title_Simple) Title_Simple->text = row->CHAR_TITLE();
  if (Name_Simple) Name_Simple->text = row->CHAR_NAME();
  if (!IconStarControl_Simple) return;
  const ::RoleData* owned = _RoleData();
  // The hero's present class counts only if it is owned and the caller asked for it; otherwise the
  // stars are those of its initial class. Without a class row the old stars stay.
  const CharacterClassRefrenceStaticData* classRow =
      owned && isUseRoleData ? owned->CharacterClassRefrenceStaticData()
                             : CharacterClassRefrenceStaticData::GetStaticData(_RoleID, row->InitialClass);
  if (classRow) IconStarControl_Simple->SetData(classRow->NowStars, row->StarLimit);
}

void RoleSimpleInfoPanel::DisplaySkillItem(engine::Transform* inCell, int inIndex) {
  if (!inCell || inIndex < 0 || inIndex >= static_cast<int>(_DefaultSkillList.size())) return;
  SimpleSkillIconControl* icon = inCell->gameObject()->GetComponent<SimpleSkillIconControl>();
  if (!icon) return;
  icon->SetData(_DefaultSkillList[static_cast<size_t>(inIndex)]);
  icon->onClick = OnClickSkillCallback;
}
