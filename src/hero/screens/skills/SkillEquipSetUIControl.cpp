/*
 * Draws the hero hub's skill rows, opens a detail panel for one skill and loops a demonstration of
 * a skill on the showroom hero. CharacterGenre names the hero; the ways of switching hero set it
 * and then call Refresh, which looks up the hero, account and skill manager again and fills the
 * rows. The detail panel is made on first need and reports back through callbacks that OnShowInfo
 * sets. IsShowSkillView is the shared switch: OnSkillView and OnCloseSkillView flip it, and Update
 * carries it to the camera, the floor and the arrows. An upgrade goes out through the skill
 * manager, and its reply redraws the page and reopens the panel.
 */
#include "hero/screens/skills/SkillEquipSetUIControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/model/SkillStaticData.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/MarkupText.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FightValueUpMessageUI.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "hero/RoleManager.h"
#include "hero/SkillManager.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/SkillLevelGroupStaticData.h"
#include "hero/model/SkillUpgradeStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "hero/screens/skills/SkillInfoUIControl.h"
#include "hero/screens/skills/SkillWidgets.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/showroom/LobbyCameraControl.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "lobby/showroom/LobbyFloorControl.h"
#include "net/ConnectionUI.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"

#include <cmath>

namespace {

constexpr std::string_view kRefreshTimingKey = "Skill.Refresh";
constexpr std::string_view kUpgradeFlag = "SkillUpgrade";

// Null while there is no lobby, so callers test the result before they use it.
Game::LobbyCharacterControl* Showroom() {
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  return lobby ? lobby->LobbyCharacterControl() : nullptr;
}

}  // namespace

::RoleData* SkillEquipSetUIControl::NowRoleData() const { return HeroScreens::Role(CharacterGenre); }

::SkillManager* SkillEquipSetUIControl::SkillManager() const {
  ::AccountManager* root = HeroScreens::Root();
  return root ? root->SkillManager.get() : nullptr;
}

::AccountData* SkillEquipSetUIControl::AccountData() const { return HeroScreens::Account(); }

void SkillEquipSetUIControl::Show(std::string_view inCharacterGenre, bool ForceRefresh) {
  // Closing comes before the early return, so an unforced call for the hero already shown still
  // ends the skill view.
  if (IsShowSkillView) OnCloseSkillView();
  if (!ForceRefresh && inCharacterGenre == CharacterGenre) return;
  // The new string is built before the member is replaced, so a view into CharacterGenre itself is
  // still readable here.
  CharacterGenre = std::string(inCharacterGenre);
  Refresh();
}

void SkillEquipSetUIControl::Refresh() {
  ::RoleData* role = NowRoleData();
  ::AccountData* account = AccountData();
  ::SkillManager* skills = SkillManager();
  // This return stands ahead of OnStartTime, so a timing that is started also reaches its
  // OnEndTime at the bottom. A return added in between would have to end the timing too.
  if (!role || !account || !skills) return;
  GameControl* game = GameControl::Existing();
  if (game) game->OnStartTime(kRefreshTimingKey);
  ShowRoleModel();
  skills->InitMaterialItem();
  const CharacterStaticData* row = role->CharacterStaticData();
  // This list is local to the call, and the rows below get pointers into it. A row that needs the
  // skill later has to hold its own copy.
  const std::vector<SkillData> used = account->Skills.GetUsedSkills(row ? row->ID : role->StaticID);
  if (TitleText && row) TitleText->text = row->CHAR_NAME();
  ProcessRoleSelect();
  const ::SkillManager::MaterialMap materials = skills->MaterialItemMap();
  for (size_t i = 0; i < SkillSetupInfoUIs.size(); ++i) {
    SkillSetupInfoUI* info = SkillSetupInfoUIs[i].get();
    if (!info) continue;
    // With three skills and four rows, rows 0 to 2 are filled and row 3 is hidden. Skills beyond
    // the last row are not drawn.
    if (i < used.size()) {
      EngineHelper::SetActivity(info->gameObject(), true);
      info->SetData(role, &used[i], nullptr, nullptr, materials, 0);
    } else {
      // A row past this hero's skills would still hold the last hero's
      // skill, and its controls would act on it for this hero.
      info->_SkillData.reset();
      EngineHelper::SetActivity(info->gameObject(), false);
    }
  }
  // Hiding an open detail panel runs its OnDisable, which calls OnHideInfo and so shows the hero
  // model again. A caller that wants the panel open after a refresh must call OnShowInfo again, as
  // the upgrade reply does.
  if (SkillInfoUIControl) SkillInfoUIControl->gameObject()->SetActive(false);
  if (game) game->OnEndTime(kRefreshTimingKey);
}

void SkillEquipSetUIControl::OnChangeRole(const std::string& inCharacterGenre) {
  // The name is copied first and the parameter is not read again, because the arrows pass a
  // reference into _SortRoleDatat.
  CharacterGenre = inCharacterGenre;
  Refresh();
  ::AccountData* account = AccountData();
  // An open skill view stays open across the switch and starts over on the new hero's first skill.
  // This follows Refresh, so the role icon handed to the panel is taken after the new hero has
  // been drawn.
  if (IsShowSkillView && account) {
    const std::vector<SkillData> used = account->Skills.GetUsedSkills(CharacterGenre);
    if (!used.empty()) {
      OnSkillView(used.front());
      if (SkillInfoUIControl)
        SkillInfoUIControl->SetData(TopRoleIcon ? TopRoleIcon->sprite : nullptr, &used.front(), NowRoleData());
    }
  }
  if (onChangeRole)
    if (::RoleData* role = NowRoleData()) onChangeRole(*role);
}

void SkillEquipSetUIControl::OnChangeRoleByArrow(bool IsRight) {
  ::AccountManager* root = HeroScreens::Root();
  ::AccountData* account = AccountData();
  if (!root || !root->RoleManager || !account) return;
  // The order is fetched again at each press, so a hero gained or re-sorted since the last press
  // is taken into account.
  _SortRoleDatat = root->RoleManager->SortRoleList(false);
  if (_SortRoleDatat.empty()) return;
  // A hero that is not in the list leaves -1: right then gives 0, and left gives -2, which wraps
  // to the last entry.
  int i = -1;
  for (size_t k = 0; k < _SortRoleDatat.size(); ++k)
    if (_SortRoleDatat[k].StaticID == CharacterGenre) i = static_cast<int>(k);
  i += IsRight ? 1 : -1;
  // The walk covers just the first n entries, so it relies on the owned heroes standing at the
  // head of the sorted list. With n = 2, right from index 1 gives 2 and wraps to 0; left from
  // index 0 gives -1 and wraps to 1.
  const int n = static_cast<int>(std::min(account->RoleIDs().size(), _SortRoleDatat.size()));
  // With no owned hero the wrap below could produce -1, which is no valid index.
  if (n <= 0) return;
  if (i < 0) i = n - 1;
  if (i >= n) i = 0;
  OnChangeRole(_SortRoleDatat[static_cast<size_t>(i)].StaticID);
}

// Takes over a hero chosen elsewhere. Unlike OnChangeRole it does not call onChangeRole, so the
// change is not echoed to whoever listens there.
void SkillEquipSetUIControl::OnChangeCallBack(const RoleData* inRole) {
  if (!inRole || inRole->StaticID == CharacterGenre) return;
  CharacterGenre = inRole->StaticID;
  Refresh();
}

// Makes the detail panel once and keeps it. Without a prefab SkillInfoUIControl stays null, which
// is why the callers test it after this call.
void SkillEquipSetUIControl::CreateSkillInfo() {
  if (SkillInfoUIControl || !SkillInfoUIPrefab) return;
  EngineHelper::DestroyAllChild(SkillInfoParent.get());
  engine::GameObject* made = FileSystem::InstantiateObject(SkillInfoUIPrefab.get());
  if (!made) return;
  if (SkillInfoParent) made->transform()->SetParent(SkillInfoParent->transform(), false);
  made->transform()->SetAsLastSibling();
  // Hidden until a skill is asked for.
  made->SetActive(false);
  SkillInfoUIControl = made->GetComponent<::SkillInfoUIControl>();
}

void SkillEquipSetUIControl::OnClickSkill(const SkillData& inSkillData) {
  CreateSkillInfo();
  OnShowInfo(inSkillData);
}

void SkillEquipSetUIControl::OnShowInfo(const SkillData& inSkillData) {
  if (!SkillInfoUIControl) return;
  // The reference may lead into a row's icon or another record that the calls below can replace,
  // so the work is done on a copy.
  const SkillData skill = inSkillData;
  SkillInfoUIControl->SetData(TopRoleIcon ? TopRoleIcon->sprite : nullptr, &skill, NowRoleData());
  // The callbacks hold this reference and test it before use, so one that fires after the page is
  // gone does nothing.
  engine::Ref<SkillEquipSetUIControl> self(this);
  SkillInfoUIControl->onLevelUp = [self](const SkillData& s) {
    if (self) self->OnLevelUp(s);
  };
  SkillInfoUIControl->onSkillView = [self](const SkillData& s) {
    if (self) self->OnSkillView(s);
  };
  SkillInfoUIControl->onDisable = [self] {
    if (self) self->OnHideInfo();
  };
  // Closing the view also runs the caller's onCloseSkillView, so the panel is tested once more
  // before it is shown. The model is hidden last and comes back through the panel's onDisable.
  if (IsShowSkillView) OnCloseSkillView();
  if (SkillInfoUIControl) SkillInfoUIControl->gameObject()->SetActive(true);
  if (Game::LobbyCharacterControl* showroom = Showroom()) showroom->HideCharacter();
}

void SkillEquipSetUIControl::OnShowInfoRow(SkillSetupInfoUI* inRow) {
  CreateSkillInfo();
  // Both the icon and the row must hold a skill. Refresh clears the row's record when it hides a
  // row but leaves the icon alone, so the icon by itself could still offer the previous hero's
  // skill.
  const SkillData* skill = inRow && inRow->SkillItemIconControl ? inRow->SkillItemIconControl->SkillData() : nullptr;
  if (skill && inRow->SkillData()) OnShowInfo(*skill);
}

// Applies the same double test as OnShowInfoRow, for the same reason.
void SkillEquipSetUIControl::OnSkillViewRow(SkillSetupInfoUI* inRow) {
  const SkillData* skill = inRow && inRow->SkillItemIconControl ? inRow->SkillItemIconControl->SkillData() : nullptr;
  if (skill && inRow->SkillData()) OnSkillView(*skill);
}

// An index outside the rows is ignored. A null entry in the list passes as a null row, which
// OnShowInfoRow accepts.
void SkillEquipSetUIControl::OnShowInfoButton(int inRow) {
  if (inRow >= 0 && static_cast<size_t>(inRow) < SkillSetupInfoUIs.size()) OnShowInfoRow(SkillSetupInfoUIs[inRow].get());
}

void SkillEquipSetUIControl::OnSkillViewButton(int inRow) {
  if (inRow >= 0 && static_cast<size_t>(inRow) < SkillSetupInfoUIs.size()) OnSkillViewRow(SkillSetupInfoUIs[inRow].get());
}

void SkillEquipSetUIControl::OnHideInfo() { ShowRoleModel(); }

void SkillEquipSetUIControl::OnSkillView(const SkillData& inSkillData) {
  // The detail panel's view button passes a reference to the panel's own record, and SetData below
  // replaces that record.
  const SkillData skill = inSkillData;
  // Set before the panel is hidden: hiding it can lead through OnHideInfo to ShowRoleModel, which
  // picks the camera mode from this flag.
  IsShowSkillView = true;
  CreateSkillInfo();
  if (SkillInfoUIControl) {
    // The panel is filled although it is hidden, because OnClickSkillViewInfo later reads the
    // skill from it.
    SkillInfoUIControl->SetData(TopRoleIcon ? TopRoleIcon->sprite : nullptr, &skill, NowRoleData());
    SkillInfoUIControl->gameObject()->SetActive(false);
  }
  for (const auto& go : SkillViewShowList) EngineHelper::SetActivity(go.get(), true);
  for (const auto& go : SkillViewHideList) EngineHelper::SetActivity(go.get(), false);
  if (onSkillView) onSkillView();
  // The running demonstration is stopped first, otherwise two loops would cast on the same hero.
  // An inactive page starts no new one.
  StopAllCoroutines();
  if (isActiveAndEnabled()) StartCoroutine(CoPlaySkill(skill));
}

std::string SkillEquipSetUIControl::SkillViewDamageText(const SkillData& inSkillData) {
  const SkillStaticData* row = SkillStaticData::GetFirstStaticDataByGenre(inSkillData.Genre);
  if (!row) return {};
  const float rate = SkillLevelGroupStaticData::GetRate(row->LevelGroup, inSkillData.Level);
  // The cast drops the fraction: 0.75 x 1.25 x 100 is 93.75 and shows as 93. A skill without a
  // table row gives an empty text instead.
  const int shown = static_cast<int>(row->HurtRateOnUI * rate * 100.0f);
  return std::to_string(shown) + "% " + LocalizationText::Get("UI_Attribute_ATK_RATE");
}

float SkillEquipSetUIControl::SkillViewRepeatSeconds(float inCastTime) {
  // A negative casting time counts as zero, so the wait does not fall below SkillViewInterval.
  return SkillViewInterval + (inCastTime > 0 ? inCastTime : 0.0f);
}

// The skill is taken by value because the coroutine outlives the call that started it. The loop
// has no exit of its own; it runs until StopAllCoroutines.
engine::Task SkillEquipSetUIControl::CoPlaySkill(SkillData inSkillData) {
  const SkillStaticData* row = SkillStaticData::GetFirstStaticDataByGenre(inSkillData.Genre);
  if (!row) co_return;
  // The ID and casting time are copied out so that the loop does not need the table row after a
  // wait.
  const std::string skillID = row->ID;
  const float castTime = row->CAST_TIME;
  if (SkillViewSkillName) SkillViewSkillName->text = row->NAME();
  if (SkillViewSkillAttrIcon) ItemIconControl::GetIconElementSprites(row->Type(), SkillViewSkillAttrIcon.get(), nullptr);
  if (SkillViewDmgValue) SkillViewDmgValue->text = SkillViewDamageText(inSkillData);
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  if (CharacterControl* shown = lobby ? lobby->TargetCharacterControl() : nullptr)
    if (shown->CharacterSkillControl) shown->CharacterSkillControl->StopUsingSkill();
  while (true) {
    // The showroom is looked up at each round, since it may have gone during the wait.
    if (Game::LobbyCharacterControl* showroom = Showroom()) showroom->UseSkill(skillID);
    co_yield engine::WaitForSeconds{SkillViewRepeatSeconds(castTime)};
  }
}

// Also runs from OnDisable when no view was open, so onCloseSkillView can arrive without an
// onSkillView before it. StopAllCoroutines ends whatever coroutines this page runs, not just the
// demonstration.
void SkillEquipSetUIControl::OnCloseSkillView() {
  IsShowSkillView = false;
  for (const auto& go : SkillViewShowList) EngineHelper::SetActivity(go.get(), false);
  for (const auto& go : SkillViewHideList) EngineHelper::SetActivity(go.get(), true);
  if (onCloseSkillView) onCloseSkillView();
  StopAllCoroutines();
}

void SkillEquipSetUIControl::OnClickSkillViewInfo() {
  OnCloseSkillView();
  const SkillData* held = SkillInfoUIControl ? SkillInfoUIControl->SkillData() : nullptr;
  if (held) OnShowInfo(SkillData(*held));
}

void SkillEquipSetUIControl::OnLevelUp(const SkillData& inSkillData) {
  // The panel passes a reference to its own record, which a redraw replaces, so the skill is
  // copied first.
  const SkillData skill = inSkillData;
  if (!skill.UpgradeStaticData()) return;
  ::RoleData* role = NowRoleData();
  ::SkillManager* skills = SkillManager();
  if (!role || !skills) return;
  // An empty key means that the upgrade may go ahead; otherwise the key names the reason to show,
  // and no request is sent.
  const std::string key = skills->CheckSkillUpgradeCost(*role, skill);
  if (!key.empty()) {
    FloatingUpMessage::ShowMessage(LocalizationText::Get(key), true, 0);
    return;
  }
  const int64_t old = static_cast<int64_t>(std::trunc(role->FightValue(nullptr, false)));
  const SkillUpgradeStaticData* current = SkillUpgradeStaticData::GetStaticData(skill.Genre, skill.Level);
  // SkillValue is the total for a level, not the gain, so the current level's value comes off
  // before the next one is added: at 1015, going from a row of 45 to one of 60 gives 1030. Both
  // numbers are taken before the request, while the hero still has the old level.
  const int64_t next = old - (current ? current->SkillValue : 0) + skill.UpgradeStaticData()->SkillValue;
  ConnectionUI::Show(kUpgradeFlag);
  engine::Ref<SkillEquipSetUIControl> self(this);
  const std::string genre = skill.Genre;
  skills->SkillUpgrade(CharacterGenre, skill, [self, old, next, genre](const std::string& inError) {
    // Hidden ahead of the error test, so that a refusal also takes down the waiting display shown
    // under the same flag.
    ConnectionUI::Hide(kUpgradeFlag);
    if (!inError.empty()) {
      // The error part comes from the server; it is shown, never read as
      // markup.
      FloatingUpMessage::ShowMessage(MarkupText::Plain(LocalizationText::Get(inError)), true, 0);
      return;
    }
    // Stands before the test of self, because the upgrade has happened even if the page has since
    // been closed.
    FightValueUpMessageUI::Show(old, next, 0);
    if (!self) return;
    self->Refresh();
    ::AccountData* account = self->AccountData();
    // Looks under the hero shown now, which may have changed during the wait. If that hero has no
    // such skill, the panel is not reopened.
    const SkillData* own = account ? account->Skills.GetSkillData(self->CharacterGenre, genre) : nullptr;
    if (own) self->OnShowInfo(SkillData(*own));
    // Must follow OnShowInfo: activating the panel runs its OnEnable, which destroys the children
    // of the effect's parent and would remove an effect made earlier.
    if (self->SkillInfoUIControl) self->SkillInfoUIControl->ShowLevelUpEffect();
    CanvasControl* canvas = CanvasControl::Instance();
    if (canvas && canvas->IsPanelShow(RoleUIControl::Name))
      RoleUIControl::GetPanel([](RoleUIControl* hub) {
        if (!hub) return;
        hub->RefreshRemind_Skill();
        hub->UpdateRoleInfo();
      });
  });
}

// Puts the current hero in the showroom. The camera mode follows IsShowSkillView, so that flag has
// to be right before this is called.
void SkillEquipSetUIControl::ShowRoleModel() {
  ::RoleData* role = NowRoleData();
  Game::LobbyCharacterControl* showroom = Showroom();
  if (!role || !showroom) return;
  showroom->ChangeCharacter(role->CharacterStaticData(),
                            IsShowSkillView ? Game::LobbyCameraMode::Skill : Game::LobbyCameraMode::Equip, "");
}

void SkillEquipSetUIControl::ProcessRoleSelect() {
  ::RoleData* role = NowRoleData();
  const CharacterStaticData* row = role ? role->CharacterStaticData() : nullptr;
  if (!row) return;
  // TopRoleIcon's sprite is also what the detail panel receives as its role icon.
  if (TopRoleIcon) ItemIconControl::GetIconSrpite(row->Icon, TopRoleIcon.get(), nullptr);
  if (ElemIcon) ItemIconControl::GetIconSrpite(MiscSetting::Instance().GetElementIcon(row->Element), ElemIcon.get(), nullptr);
}

void SkillEquipSetUIControl::OnEnable() {
  // Refresh hides the panel too, but not when it returns early for want of a hero, account or
  // skill manager.
  if (SkillInfoUIControl) SkillInfoUIControl->gameObject()->SetActive(false);
  Refresh();
}

void SkillEquipSetUIControl::OnDisable() { OnCloseSkillView(); }

// Applies IsShowSkillView anew at each update, so other code just sets the flag. A stand, floor,
// arrow or camera setting made elsewhere is overwritten here at the next update.
void SkillEquipSetUIControl::Update() {
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  Game::LobbyCharacterControl* showroom = lobby ? lobby->gameObject()->GetComponent<Game::LobbyCharacterControl>() : nullptr;
  if (showroom) {
    showroom->IsStand = !IsShowSkillView;
    if (showroom->LobbyFloor)
      showroom->LobbyFloor->SetFloorType(IsShowSkillView ? Game::LobbyFloorControl::FloorType::Grid
                                                         : Game::LobbyFloorControl::FloorType::None);
  }
  EngineHelper::SetActivity(LeftArrow.get(), !IsShowSkillView);
  EngineHelper::SetActivity(RightArrow.get(), !IsShowSkillView);
  if (Game::LobbyCameraControl* camera = lobby ? lobby->LobbyCameraControl() : nullptr)
    camera->ChangeMode(IsShowSkillView ? Game::LobbyCameraMode::Skill : Game::LobbyCameraMode::Equip, CharacterGenre, "");
}
