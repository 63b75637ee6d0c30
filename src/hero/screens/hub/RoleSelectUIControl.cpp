/*
 * Runs the hero list screen: the current hero's details, showroom figure, action buttons and skill
 * preview around an embedded picker. _RoleID is the shared state, and SetData is where it changes
 * and the panels are redrawn from it. Picker clicks and the hub's hero changes both come in
 * through OnChangeRole, while the action buttons open the hub or another panel on that hero.
 * SetData gives the picker its selection without redrawing the rows, so RebuildList has to follow
 * where the rows must change too. Callbacks that may answer late hold a Ref to the screen and
 * check it before use.
 */
#include "hero/screens/hub/RoleSelectUIControl.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "hero/RoleManager.h"
#include "hero/model/CharacterClassRefrenceStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "hero/screens/skills/SkillWidgets.h"
#include "hero/screens/training/TrainingViews.h"
#include "items/EquipmentManager.h"
#include "items/ItemManager.h"
#include "items/model/EquipStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/drops/ItemSourcePanel.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "online/screens/rankings/RoleRankingPanel.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/SceneStaticData.h"

#include <optional>
#include <utility>
#include <vector>

namespace {

using SettingMode = RoleSettingUIControl::SettingMode;

// Anything not yet set up, from the game to the version manager, reads as switched off, so the
// feature's button stays hidden and nothing null is reached.
bool SwitchOn(std::string_view inSwitch) {
  GameControl* game = GameControl::Existing();
  return game && game->AccountManager && game->VersionControlManager() &&
         game->VersionControlManager()->IsVersionActive(inSwitch);
}

// Null without a lobby or without the component on its object. The skill preview asks again for
// each cast and does not keep the pointer across its waits.
Game::LobbyCharacterControl* ExistingShowroom() {
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  return lobby ? lobby->gameObject()->GetComponent<Game::LobbyCharacterControl>() : nullptr;
}

bool IsRemind(std::string_view inKind) {
  GameControl* game = GameControl::Existing();
  Game::EquipmentManager* manager = game && game->AccountManager ? game->SetManager() : nullptr;
  return manager && manager->IsAnyItemCanEquipOrUpgrade(inKind, false);
}

// The rarity icon of a character's first class; empty for a value without
// one, which leaves the icon as it was.
std::string RarityIcon(int32_t inInitialClass) {
  switch (inInitialClass) {
    case 2: return "Icon/Item/UI00_Icon_Rare_1SSR";
    case 1: return "Icon/Item/UI00_Icon_Rare_2SR";
    case 0: return "Icon/Item/UI00_Icon_Rare_3R";
    default: return {};
  }
}

// Opens the hub and acts on it once it is there.
void WithHub(std::function<void(RoleUIControl*)> inSteps) {
  // The steps are dropped when the hub comes back null, so callers need no check of their own.
  // They may run later, which is why callers capture copies of the hero and not pointers into the
  // account.
  RoleUIControl::ShowPanel([inSteps = std::move(inSteps)](RoleUIControl* hub) {
    if (hub) inSteps(hub);
  });
}

}  // namespace

::RoleData* RoleSelectUIControl::_RoleData() const { return HeroScreens::Role(_RoleID); }

void RoleSelectUIControl::ShowPanel(std::function<void(RoleSelectUIControl*)> inCallback) {
  UIPanel<RoleSelectUIControl>::ShowPanel(
      [inCallback = std::move(inCallback)](RoleSelectUIControl* list) {
        // A failed opening still reaches the caller, with null; the toolbar and the reset to the
        // leader are then skipped.
        if (list) {
          if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(list->gameObject(), true);
        }
        if (inCallback) inCallback(list);
        // Whatever the caller did, the list opens on the leader.
        if (list) list->SetData("");
      },
      false);
}

// The mode arrives as a plain int and is cast unchecked, so it must be a LobbyCameraMode value.
// Without a lobby or showroom the call does nothing.
void RoleSelectUIControl::ShowInShowroom(int inCameraMode) const {
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  Game::LobbyCharacterControl* showroom = lobby ? lobby->LobbyCharacterControl() : nullptr;
  if (!showroom) return;
  showroom->ChangeCharacter(CharacterStaticData::GetStaticData(_RoleID),
                            static_cast<Game::LobbyCameraMode>(inCameraMode), "");
}

// Makes a hero the current one and redraws the panels around the picker. An empty id stands for
// the account's leader, and stays empty when the account info is not there yet. A hero the account
// does not own is accepted and drawn from its table row.
void RoleSelectUIControl::SetData(const std::string& inRoleID) {
  AccountData* account = HeroScreens::Account();
  _RoleID = inRoleID;
  if (_RoleID.empty() && account && account->Info) _RoleID = account->Info->Leader;
  ::RoleData* owned = _RoleData();
  ::RoleData selection;
  // A hero not owned is selected through a blank record that carries only the table id, which is
  // what the all-heroes list can match it by.
  if (owned) selection = *owned;
  else selection.StaticID = _RoleID;
  EngineHelper::SetActivity(LeaderButtonShowHide.get(),
                            account && account->Info && account->Info->Leader == _RoleID);
  if (RoleSettingUIControl) RoleSettingUIControl->SetSelectByRole(&selection);
  // A hidden screen keeps the new id and selection and draws nothing. OnEnable passes the same
  // _RoleID through here again, so the drawing is made up for when the screen shows.
  if (!gameObject()->activeInHierarchy()) return;

  if (RoleSimpleInfoPanel) {
    engine::Ref<RoleSelectUIControl> self(this);
    RoleSimpleInfoPanel->SetData(
        _RoleID,
        [self](SimpleSkillIconControl* icon) {
          if (self) self->OnReviewSkillClick(icon);
        },
        true);
  }
  EngineHelper::SetActivity(RoleSummonObject.get(), true);
  EngineHelper::SetActivity(RoleInfoObject.get(), false);
  ShowHideAllButton(owned != nullptr);
  // Has to come after ShowHideAllButton, which hides this button for a hero not owned. Here the
  // version switch alone decides, since OnFashion also handles such heroes.
  EngineHelper::SetActivity(FashionButton.get(), SwitchOn(VersionControlManager::Fashion));

  const CharacterStaticData* row = CharacterStaticData::GetStaticData(_RoleID);
  if (row && RoleQuality) {
    const std::string icon = RarityIcon(row->InitialClass);
    // A class without an icon of its own leaves the previous picture in place, so no empty path is
    // loaded.
    if (!icon.empty()) ItemIconControl::GetIconSrpite(icon, RoleQuality.get(), nullptr);
  }
  if (Game::LobbyControl* lobby = Game::LobbyControl::Instance()) {
    lobby->Init();
    if (Game::LobbyCharacterControl* showroom = lobby->LobbyCharacterControl())
      showroom->ChangeCharacter(row, Game::LobbyCameraMode::RoleSelect, "");
  }
  if (row) EngineHelper::SetTextValue(RoleDescription.get(), LocalizationText::Get(row->Description));

  const int32_t have = row ? TrainingViews::OwnedCount(row->FragmentID) : 0;
  const auto fraction = [](int32_t n, int32_t need) {
    // A need of 0 gives an empty bar instead of a division by zero. 5 of 10 gives 0.5, and a
    // surplus is not capped here: 15 of 10 gives 1.5.
    return need == 0 ? 0.0f : static_cast<float>(n) / static_cast<float>(need);
  };
  if (owned) {
    EngineHelper::SetTextValue(Level.get(), StringFormat::ToString(owned->Level));
    EngineHelper::SetTextValue(FightValue.get(), StringFormat::ToString(owned->FightValue(account, true)));
    // An owned hero's fragments go to its next class-up.
    const CharacterClassRefrenceStaticData* classRow = owned->CharacterClassRefrenceStaticData();
    // Without a class row the need is 0, so 7 fragments read "7/0" beside an empty bar.
    const int32_t need = classRow ? classRow->FragmentCount : 0;
    EngineHelper::SetTextValue(FragmentCount_Simple.get(),
                               StringFormat::ToString(have) + "/" + StringFormat::ToString(need));
    if (FragmentCountBar_Simple) FragmentCountBar_Simple->fillAmount = fraction(have, need);
    if (IconStarControl_Detail)
      IconStarControl_Detail->SetData(classRow ? classRow->NowStars : 0, row ? row->StarLimit : 0);
    EngineHelper::SetActivity(SummonButton.get(), false);
    if (ItemListUIControl_ExclusiveItems) {
      std::vector<ItemData> exclusives;
      // The pieces are built from the item table and not taken from the inventory, so the list
      // shows the hero's exclusive equipment whether or not the player holds it.
      for (const ItemStaticData* item : ItemStaticData::GetExclusiveEquipByRole(_RoleID)) {
        ItemData piece(item);
        piece.EquipData = EquipStaticData::CreateEquipData(item->Value, item->ID);
        exclusives.push_back(std::move(piece));
      }
      ItemListUIControl_ExclusiveItems->Items(std::move(exclusives));
    }
  } else {
    // For a hero not owned the need is the price of summoning, from the character row, not the
    // class-up price used above.
    const int32_t need = row ? row->FragmentCount : 0;
    EngineHelper::SetTextValue(Level.get(), "0");
    EngineHelper::SetTextValue(FightValue.get(), "0");
    EngineHelper::SetTextValue(FragmentCount_Simple.get(),
                               StringFormat::ToString(have) + "/" + StringFormat::ToString(need));
    if (FragmentCountBar_Simple) FragmentCountBar_Simple->fillAmount = fraction(have, need);
    // The row check matters: without a row both numbers are 0, and 0 >= 0 would offer the button.
    // With a need of 10, 9 fragments hide it and 10 show it.
    EngineHelper::SetActivity(SummonButton.get(), row && have >= need);
  }
  EngineHelper::SetActivity(ShowUIOnExistRole.get(), owned != nullptr);
  EngineHelper::SetActivity(Remind_Training.get(), IsRemind("Role"));
  EngineHelper::SetActivity(Remind_Equip.get(), IsRemind("Equip"));
  EngineHelper::SetActivity(Remind_Skill.get(), IsRemind("Skill"));
  EngineHelper::SetActivity(Remind_Rune.get(), IsRemind("Rune"));
}

// Share, rune and fashion need their version switch as well as isShow; the first three follow
// isShow alone.
void RoleSelectUIControl::ShowHideAllButton(bool isShow) {
  EngineHelper::SetActivity(RoleButton.get(), isShow);
  EngineHelper::SetActivity(EquipButton.get(), isShow);
  EngineHelper::SetActivity(SkillButton.get(), isShow);
  EngineHelper::SetActivity(ShareButton.get(), isShow && SwitchOn(VersionControlManager::ShareVerID));
  EngineHelper::SetActivity(RuneButton.get(), isShow && SwitchOn(VersionControlManager::RuneSystem));
  EngineHelper::SetActivity(FashionButton.get(), isShow && SwitchOn(VersionControlManager::Fashion));
}

void RoleSelectUIControl::OnChangeRole(const std::string& inRoleID) { SetData(inRoleID); }

void RoleSelectUIControl::OnChangeRole(const ::RoleData& inRoleData) {
  // The picker hands a copy that lives for this call only.
  const ::RoleData picked = inRoleData;
  // The hero is drawn before the teaching prompt can come up, so the message box opens over the
  // hero it speaks of.
  SetData(picked.StaticID);
  ProcessRoleTeach(picked);
}

// Sets the all-heroes mode each time, so heroes not owned stay in the list. The rows hold copies,
// so this has to run after a summon or a change of leader for them to show it.
void RoleSelectUIControl::RebuildList() {
  if (!RoleSettingUIControl) return;
  RoleSettingUIControl->_SettingMode = SettingMode::AllRole;
  RoleSettingUIControl->SetData();
}

// Does nothing for a hero not owned. The record is copied into the callback, since the account's
// own may have changed or moved by the time the hub is there. The hero is set before the page
// opens, so the page starts on the right one. inPage is a plain function pointer, so the lambdas
// passed in cannot capture anything.
void RoleSelectUIControl::OpenHubOnOwnedRole(void (*inPage)(RoleUIControl*)) {
  const ::RoleData* owned = _RoleData();
  if (!owned) return;
  WithHub([role = *owned, inPage](RoleUIControl* hub) {
    hub->SetRole(role);
    if (inPage) inPage(hub);
  });
}

void RoleSelectUIControl::OnTraining() { OpenHubOnOwnedRole(nullptr); }

void RoleSelectUIControl::OnEquip() {
  OpenHubOnOwnedRole([](RoleUIControl* hub) { hub->OnNewEquip(); });
}

void RoleSelectUIControl::OnSkill() {
  OpenHubOnOwnedRole([](RoleUIControl* hub) { hub->OnClickSkill(true); });
}

void RoleSelectUIControl::OnRune() {
  OpenHubOnOwnedRole([](RoleUIControl* hub) { hub->OnRuneClick(true); });
}

// Also works for a hero not owned: the hub then gets only the id, and its buttons are hidden. The
// id is set before the preview opens and the hero is displayed, so both work on this hero.
void RoleSelectUIControl::OnPreview() {
  const ::RoleData* owned = _RoleData();
  std::optional<::RoleData> role;
  if (owned) role = *owned;
  WithHub([role, id = _RoleID](RoleUIControl* hub) {
    if (role) {
      hub->SetRole(*role);
      hub->ShowHideAllButton(true);
    } else {
      hub->ShowHideAllButton(false);
    }
    hub->NowRoleID = id;
    hub->OnPreview(true);
    hub->DisplayRole();
  });
}

// An owned hero goes through SetRole and leaves early. Any other is handed over by id.
void RoleSelectUIControl::OnFashion() {
  const ::RoleData* owned = _RoleData();
  std::optional<::RoleData> role;
  if (owned) role = *owned;
  WithHub([role, id = _RoleID](RoleUIControl* hub) {
    if (role) {
      hub->SetRole(*role);
      hub->OnFashion(true);
      return;
    }
    hub->NowRoleID = id;
    hub->OnFashion(true);
    hub->DisplayRole();
    // The hiding comes last, so it has the final word over whatever the calls above switched on.
    EngineHelper::SetActivity(hub->Info_buttom.get(), false);
    hub->ShowHideAllButton(false);
  });
}

// Opens the panel on the hero's fragment item. Without a character row or a top canvas nothing
// opens.
void RoleSelectUIControl::OnGetInfo() {
  const CharacterStaticData* row = CharacterStaticData::GetStaticData(_RoleID);
  CanvasControl* top = CanvasControl::TopCanva();
  if (!row || !top) return;
  const ItemStaticData* fragment = ItemStaticData::GetStaticData(row->FragmentID);
  top->ShowPanelAsync<ItemSourcePanel>(std::string(ItemSourcePanel::Name), true, [fragment](ItemSourcePanel* panel) {
    if (panel) panel->SetData(fragment);
  });
}

void RoleSelectUIControl::OnRoleRanking() {
  if (_RoleID.empty()) return;
  RoleRankingPanel::ShowPanel([id = _RoleID](RoleRankingPanel* panel) {
    if (panel) panel->SetData(id);
  });
}

// Checks ownership and fragments again instead of relying on the button, whose state dates from
// the last SetData. A count equal to the need is enough, the same bound the button uses.
void RoleSelectUIControl::OnSummon() {
  if (_RoleData()) return;
  const CharacterStaticData* row = CharacterStaticData::GetStaticData(_RoleID);
  GameControl* game = GameControl::Existing();
  if (!row || !game || !game->AccountManager || !game->ItemManager() || !game->RoleManager()) return;
  const ItemData* fragment = game->ItemManager()->GetItemByID(row->FragmentID);
  if (!fragment || fragment->Count < row->FragmentCount) return;
  engine::Ref<RoleSelectUIControl> self(this);
  game->RoleManager()->SummonRole(_RoleID, *fragment, [self](const ::RoleData* summoned) {
    if (!self || !summoned) return;
    // The name is copied out before the redraw, so the message does not depend on the summoned
    // record after that.
    const std::string name = summoned->Name();
    // Runs before RebuildList: it replaces the blank selection with the owned record, and the
    // rebuilt rows are then matched against that. It takes the id current at the time of the
    // answer, so a hero picked in the meantime stays selected.
    self->SetData(self->_RoleID);
    FloatingUpMessage::ShowMessage(StringFormat::Format(LocalizationText::Get("UI_Role_SummonOK"), name), true, 0);
    self->RebuildList();
    TrainingViews::PlayShowroomEffect(MiscSetting::Instance().FX_UI_Role_Summon);
  });
}

// Only an owned hero can be made leader. On an error or an answer without account info, the screen
// and the account copy stay as they were.
void RoleSelectUIControl::OnSetLeader() {
  if (!_RoleData()) return;
  AccountManager* root = HeroScreens::Root();
  if (!root) return;
  engine::Ref<RoleSelectUIControl> self(this);
  root->SetLeader(_RoleID, [self](const WWWError* error, const AccountInfo* info) {
    if (error || !info || !self) return;
    if (const ::RoleData* role = self->_RoleData())
      FloatingUpMessage::ShowMessage(StringFormat::Format(LocalizationText::Get("UI_Leader_SetOK"), role->Name()),
                                     true, 0);
    // The account copy takes the new info before the list is rebuilt, so the rebuild already works
    // with the new leader.
    if (AccountData* account = HeroScreens::Account()) account->Info = *info;
    EngineHelper::SetActivity(self->LeaderButtonShowHide.get(), true);
    self->RebuildList();
  });
}

// Looks the hero up in the account by its id and asks that record, not the copy passed in, whether
// teaching is due. A hero not owned therefore brings no prompt.
void RoleSelectUIControl::ProcessRoleTeach(const ::RoleData& inRoleData) {
  const ::RoleData* owned = HeroScreens::Role(inRoleData.StaticID);
  if (!owned || !owned->IsNeedTeach()) return;
  // Copied as a string because the answer can come long after the record pointer has gone stale.
  const std::string roleID = owned->StaticID;
  MessageBoxControl::CheckMessage(
      LocalizationText::Get("UI_MsgBox_Msg"), StringFormat::Format(LocalizationText::Get("UI_Role_TeachMsg"), owned->Name()),
      [roleID](MessageBoxControl::eMessageBoxResult answer) {
        // Only Yes leads to the skill test stage, and only if both the stage row and a stage
        // loader exist; the hero is added to the level before loading starts.
        if (answer != MessageBoxControl::eMessageBoxResult::Yes) return;
        const SceneStaticData* stage = SceneStaticData::TestSkillStaticData();
        StageControl* loader = StageControl::Current();
        if (!stage || !loader) return;
        auto info = std::make_shared<LoadLevelInfo>(stage->ID);
        info->AddRole(roleID, "");
        loader->LoadLevelAsync(info, NewLoadingPanel::LoadingType::Random, false, false);
      });
  // Marked seen whatever the answer, so the prompt comes once per hero.
  GameControl* game = GameControl::Existing();
  if (game && game->AccountManager && game->RoleManager()) game->RoleManager()->SetTeached(roleID, [] {});
}

void RoleSelectUIControl::OnReviewSkillClick(SimpleSkillIconControl* inSkillIcon) {
  if (!inSkillIcon) return;
  // The old loop has to be stopped outright. Clearing the flag would not be enough: the new
  // coroutine sets it to true again, and an old loop still in its wait would carry on beside the
  // new one.
  if (!_ReviewTask.expired()) StopCoroutine(_ReviewTask);
  _KeepShowSkill = false;
  if (RoleSelectListAnimator) RoleSelectListAnimator->SetBool("IsShow", false);
  EngineHelper::SetActivity(CancelReviewSkillMask.get(), true);
  EngineHelper::SetActivity(SummonObject.get(), false);
  ShowHideAllButton(false);
  // The coroutine is started only on an active screen. It gets the skill's id and not the icon,
  // which may be gone before the preview ends.
  if (isActiveAndEnabled()) _ReviewTask = StartCoroutine(CoReviewSkill(inSkillIcon->SkillID));
}

// The id is taken by value so that it lives in the coroutine's own frame; a reference could dangle
// after the first wait.
engine::Task RoleSelectUIControl::CoReviewSkill(std::string inSkillID) {
  const SkillStaticData* row = SkillStaticData::GetStaticData(inSkillID);
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  // A skill still playing is cut off before the camera changes and the new preview begins.
  if (CharacterControl* shown = lobby ? lobby->TargetCharacterControl() : nullptr)
    if (shown->CharacterSkillControl) shown->CharacterSkillControl->StopUsingSkill();
  ShowInShowroom(static_cast<int>(Game::LobbyCameraMode::RoleSelectSkillPreview));
  if (Game::LobbyCharacterControl* showroom = ExistingShowroom()) showroom->IsStand = false;
  _KeepShowSkill = true;
  _ReviewCastCount = 0;
  const float castTime = row ? row->CAST_TIME : 0.0f;
  // The flag is read between casts, so clearing it lets the current waits run out and then ends
  // the loop without another cast. Each round waits the fixed interval plus the skill's cast time,
  // if it has one: with a cast time of 2, two seconds more.
  while (_KeepShowSkill) {
    if (Game::LobbyCharacterControl* showroom = ExistingShowroom()) showroom->UseSkill(row);
    ++_ReviewCastCount;
    co_yield engine::WaitForSeconds{ReviewSkillInterval};
    if (castTime > 0) co_yield engine::WaitForSeconds{castTime};
  }
}

// Undoes what the preview changed: the list slides back, the mask goes, and the buttons return if
// the hero is owned. OnShown calls it too, so it must also work when no preview is running.
void RoleSelectUIControl::OnCancelReviewSkill() {
  if (RoleSelectListAnimator) RoleSelectListAnimator->SetBool("IsShow", true);
  EngineHelper::SetActivity(CancelReviewSkillMask.get(), false);
  EngineHelper::SetActivity(SummonObject.get(), true);
  _KeepShowSkill = false;
  ShowHideAllButton(_RoleData() != nullptr);
  ShowInShowroom(static_cast<int>(Game::LobbyCameraMode::RoleSelect));
  // The preview set this to false; the figure goes back to standing here.
  if (Game::LobbyCharacterControl* showroom = ExistingShowroom()) showroom->IsStand = true;
}

// Brings the screen back to its resting state when it is enabled or the share panel closes. The
// preview is ended first, then the hero is drawn, and the rows come last because they need the
// selection SetData makes.
void RoleSelectUIControl::OnShown() {
  if (CharacterStaticData::GetStaticData(_RoleID)) ShowInShowroom(static_cast<int>(Game::LobbyCameraMode::RoleSelect));
  OnCancelReviewSkill();
  SetData(_RoleID);
  RebuildList();
  EngineHelper::SetActivity(ShareButton.get(), SwitchOn(VersionControlManager::ShareVerID));
}

void RoleSelectUIControl::Start() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance())
    bar->PanelTitleMap.emplace_back(engine::Ref<engine::GameObject>(gameObject()), LocalizationText::Get("UI_Role"));
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  Game::LobbyCharacterControl* showroom = lobby ? lobby->LobbyCharacterControl() : nullptr;
  if (DragRotationControl && showroom && showroom->CharacterParent)
    DragRotationControl->Target = showroom->CharacterParent->transform();
  engine::Ref<RoleSelectUIControl> self(this);
  if (RoleSettingUIControl)
    RoleSettingUIControl->onChangeRoleCallBack = [self](const ::RoleData& role) {
      if (self) self->OnChangeRole(role);
    };
  EngineHelper::SetActivity(LeaderFunction.get(), SwitchOn(VersionControlManager::Leader));
  // The hub is fetched early so that its hero changes can be passed on to this list, and is then
  // switched off again.
  RoleUIControl::GetPanel([self](RoleUIControl* hub) {
    if (!hub || !self) return;
    hub->onChangeRole = [self](const std::string& id) {
      if (self) self->OnChangeRole(id);
    };
    hub->gameObject()->SetActive(false);
    // Sets the showroom to the list's own camera and hero once the hub is off, since the hub may
    // have been delivered after this screen was drawn.
    self->ShowInShowroom(static_cast<int>(Game::LobbyCameraMode::RoleSelect));
  });
  // Closing the share panel restores the whole screen through OnShown, so nothing has to remember
  // what was visible before.
  if (ScreenshotShareControl)
    ScreenshotShareControl->OnCloseAction = [self] {
      if (self) self->OnShown();
    };
}

void RoleSelectUIControl::OnEnable() { OnShown(); }

void RoleSelectUIControl::OnDisable() {
  // The preview loop ends with the screen.
  _KeepShowSkill = false;
}
