/*
 * Keeps one current hero and one current tab, and turns a tab choice into a child screen loaded by
 * the canvas over the hub. The mode is recorded before the load is requested, because
 * RefreshLayout, CloseAllPanel, DisplayRole and the load callbacks read it at the moment they run.
 * The hero is kept only as NowRoleID, and its record is looked up again on use. Child screens
 * report back through callbacks that hold a reference to the hub and test it first. A hero switch
 * arrives in OnChangeRole, which redraws the labels and the showroom before telling the hub's own
 * listener.
 */
#include "hero/screens/hub/RoleUIControl.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/stage/StageControl.h"
#include "engine/core/Transform.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/StringFormat.h"
#include "foundation/ui/CanvasControl.h"
#include "hero/StarManager.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/PlayerInfoPanel.h"
#include "hero/screens/looks/RoleFashionUIControl.h"
#include "hero/screens/skills/RoleInfoUI.h"
#include "hero/screens/skills/RolePreviewPanel.h"
#include "hero/screens/skills/SkillEquipSetUIControl.h"
#include "hero/screens/training/RoleTrainingPanel.h"
#include "hero/screens/training/StarUIControl.h"
#include "items/EquipmentManager.h"
#include "items/model/EquipsetStaticData.h"
#include "items/screens/equipment/EquipmentPanel.h"
#include "items/screens/runes/RuneUIPanel.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/showroom/LobbyCharacterControl.h"
#include "lobby/showroom/LobbyControl.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"

#include <memory>
#include <utility>

namespace {

using Mode = RoleUIControl::eSelectMode;

// Null without a lobby, so the result is tested before use. The accessor may build the showroom,
// which is why OnEnable and OnDisable ask ExistingShowroom instead.
Game::LobbyCharacterControl* Showroom() {
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  return lobby ? lobby->LobbyCharacterControl() : nullptr;
}

// Showing or hiding the hub must not build a showroom that was never there.
Game::LobbyCharacterControl* ExistingShowroom() {
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  return lobby ? lobby->gameObject()->GetComponent<Game::LobbyCharacterControl>() : nullptr;
}

// inArrived must hold a callable, since it is invoked without a test. Without a canvas it runs at
// once with null, before ShowChild returns, so handlers must accept a null panel and have their
// state set beforehand.
template <class T>
void ShowChild(std::function<void(T*)> inArrived) {
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) {
    inArrived(nullptr);
    return;
  }
  canvas->ShowPanelAsync<T>(std::string(T::Name), true, std::move(inArrived));
}

}  // namespace

// Members not listed here take their header defaults: the mode, the hero ID, onChangeRole, the
// child screens and the bound flags. The flags must start false together with the empty child
// references, or the copy would never hook onChangeRole on the screens it loads. A new widget
// field has to be added to this list by hand.
RoleUIControl::RoleUIControl(const RoleUIControl& other)
    : UIPanel<RoleUIControl>(other),
      RoleName(other.RoleName),
      AttackValue(other.AttackValue),
      AliveValue(other.AliveValue),
      RoleInfoUI(other.RoleInfoUI),
      Info_buttom(other.Info_buttom),
      DragRotationControl(other.DragRotationControl),
      TrainingToogle(other.TrainingToogle),
      EquipToggle(other.EquipToggle),
      SkillToggle(other.SkillToggle),
      FashionToggle(other.FashionToggle),
      RuneButton(other.RuneButton),
      Remind_Role(other.Remind_Role),
      Remind_Equip(other.Remind_Equip),
      Remind_Skill(other.Remind_Skill),
      Remind_Rune(other.Remind_Rune),
      Select_Role(other.Select_Role),
      Select_Equip(other.Select_Equip),
      Select_Skill(other.Select_Skill),
      Select_Rune(other.Select_Rune),
      Select_Faction(other.Select_Faction),
      Select_Star(other.Select_Star),
      GrilHide(other.GrilHide),
      IsLoadPlayer(other.IsLoadPlayer),
      SkillViewShowList(other.SkillViewShowList),
      SkillViewHideList(other.SkillViewHideList) {}

void RoleUIControl::ShowPanel(std::function<void(RoleUIControl*)> inCallback) {
  UIPanel<RoleUIControl>::ShowPanel(
      [inCallback = std::move(inCallback)](RoleUIControl* hub) {
        // The tool bar is told first, so inCallback finds the hub already on it. A null hub skips
        // the bar but still reaches the caller, who gets an answer either way.
        if (hub) {
          if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(hub->gameObject(), true);
        }
        if (inCallback) inCallback(hub);
      },
      false);
}

void RoleUIControl::GetPanel(std::function<void(RoleUIControl*)> inCallback) {
  CanvasControl* canvas = CanvasControl::Instance();
  // Without a canvas the callback still runs, immediately and with null.
  if (!canvas) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  canvas->GetPanelAsync<RoleUIControl>(std::string(Name), false, [inCallback = std::move(inCallback)](RoleUIControl* hub) {
    if (inCallback) inCallback(hub);
  });
}

// The pointer leads to the account's own record. Callers use it within one method and do not store
// it, so a changed account cannot leave the hub with an old pointer.
RoleData* RoleUIControl::OwnedRole() const {
  return HeroScreens::Role(NowRoleID);
}

RoleData RoleUIControl::NowRoleData() const {
  // The result is a copy, so changing it does not touch the account. UpdateRoleInfo takes the
  // OwnedRole pointer for that reason when it recalculates an owned hero.
  if (const RoleData* owned = OwnedRole()) return *owned;
  const CharacterStaticData* row = CharacterStaticData::GetStaticData(NowRoleID);
  return row ? RoleData(*row) : RoleData();
}

// The ID comes first because the training screen and DisplayRole both read it, and OnRoleClick
// sets the mode that picks DisplayRole's branch. A training screen still loading reads NowRoleID
// on arrival, so after two quick calls it shows the later hero.
void RoleUIControl::SetRole(const RoleData& inRole) {
  NowRoleID = inRole.StaticID;
  OnRoleClick(true);
  DisplayRole();
}

void RoleUIControl::SetMode(eSelectMode inMode) {
  switch (inMode) {
    case Mode::Role: OnRoleClick(true); break;
    case Mode::Equip: OnNewEquip(); break;
    case Mode::Skill: OnClickSkill(true); break;
    case Mode::Rune: OnRuneClick(true); break;
    case Mode::Fashion: OnFashion(true); break;
    case Mode::Preview: OnPreview(true); break;
    case Mode::Pet:
    case Mode::Star: break;
  }
}

// Takes an ID rather than a record, so a hero the account does not own can be previewed:
// NowRoleData builds one from the character row. The ID and the mode must both be set before
// DisplayRole.
void RoleUIControl::SetPreviewRole(const std::string& inStaticID) {
  NowRoleID = inStaticID;
  OnPreview(true);
  DisplayRole();
}

void RoleUIControl::ShowHideAllButton(bool isShow) {
  for (engine::GameObject* go :
       {TrainingToogle.get(), EquipToggle.get(), SkillToggle.get(), RuneButton.get(), FashionToggle.get()})
    EngineHelper::SetActivity(go, isShow);
}

std::string RoleUIControl::ActiveSetText(const std::string& inRoleID) {
  std::string text;
  AccountData* account = HeroScreens::Account();
  GameControl* game = GameControl::Existing();
  // AccountManager is tested before SetManager is asked for. If the account or the manager is
  // absent, the text stays empty.
  Game::EquipmentManager* sets = game && game->AccountManager ? game->SetManager() : nullptr;
  if (!account || !sets) return text;
  for (const auto& [setID, count] : sets->GetEquipSetCount(inRoleID, account->Items)) {
    const EquipsetStaticData* row = EquipsetStaticData::GetStaticData(setID);
    if (!row) continue;
    engine::Color color;
    // The largest threshold is tested first, so each set gets the colour of the highest step it
    // reaches. Five pieces miss 6 and take the 4-piece colour, three take the 2-piece colour, and
    // a single piece adds nothing.
    if (count >= 6) color = engine::Color{0.84f, 0.55f, 1.0f, 1.0f};
    else if (count >= 4) color = engine::Color{0.12f, 0.86f, 1.0f, 1.0f};
    else if (count >= 2) color = engine::Color{0.75f, 0.9f, 0.29f, 1.0f};
    else continue;
    text += EngineHelper::AddColorTag(row->GetSetName(), color);
    text += " ";
  }
  return text;
}

// An owned hero is recalculated in place on the account's record, so the fresh attributes stay
// there. A hero not owned is recalculated on a local placeholder that is dropped on return.
// ResetAttribute has to run before FightValue is read. Without an account it is skipped, and the
// labels are written all the same.
void RoleUIControl::UpdateRoleInfo() {
  AccountData* account = HeroScreens::Account();
  RoleData* owned = OwnedRole();
  RoleData placeholder;
  RoleData* role = owned;
  if (!role) {
    placeholder = NowRoleData();
    role = &placeholder;
  }
  if (account) role->ResetAttribute(*account);
  EngineHelper::SetTextValue(RoleName.get(), role->Name());
  EngineHelper::SetTextValue(AttackValue.get(), StringFormat::ToString(role->FightValue(nullptr, false)));
  EngineHelper::SetTextValue(AliveValue.get(), ActiveSetText(NowRoleID));
}

// Gives false, and so a hidden dot, while the game, its account manager or the equipment manager
// does not exist. The kind is passed on unchanged, so the strings in the four methods below are
// lookup keys and not display text.
bool RoleUIControl::IsRemind(std::string_view inKind) {
  GameControl* game = GameControl::Existing();
  Game::EquipmentManager* manager = game && game->AccountManager ? game->SetManager() : nullptr;
  return manager && manager->IsAnyItemCanEquipOrUpgrade(inKind, false);
}

void RoleUIControl::RefreshRemind_Role() { EngineHelper::SetActivity(Remind_Role.get(), IsRemind("Role")); }
void RoleUIControl::RefreshRemind_Equip() { EngineHelper::SetActivity(Remind_Equip.get(), IsRemind("Equip")); }
void RoleUIControl::RefreshRemind_Skill() { EngineHelper::SetActivity(Remind_Skill.get(), IsRemind("Skill")); }
void RoleUIControl::RefreshRemind_Rune() { EngineHelper::SetActivity(Remind_Rune.get(), IsRemind("Rune")); }

// Works once per request: the stored name is cleared after the tab opens, so the next call returns
// false. Any other name is left in the stage untouched.
bool RoleUIControl::OpenUIFunction() {
  StageControl* stage = StageControl::Current();
  if (!stage || stage->OpenUIFunction() != "Rune") return false;
  OnRuneClick(true);
  stage->SetOpenUIFunction("");
  return true;
}

// The item is not needed, because the shown character's battle data is rebuilt whole from the hero
// and the account. That step needs both an account and a character in the lobby; the dots and the
// redraw follow in either case.
void RoleUIControl::ChangeEquip(const ItemData* /*inItemData*/) {
  AccountData* account = HeroScreens::Account();
  Game::LobbyControl* lobby = Game::LobbyControl::Instance();
  CharacterControl* shown = lobby ? lobby->TargetCharacterControl() : nullptr;
  if (account && shown) {
    RoleData role = NowRoleData();
    shown->CharacterData = role.CreateCharacterData(*account);
  }
  RefreshRemind_Equip();
  RefreshRemind_Skill();
  DisplayRole();
}

// inCameraMode is a Game::LobbyCameraMode value carried as int32_t, since the header does not
// include that enum. Without a showroom nothing happens.
void RoleUIControl::ShowRoleInShowroom(int32_t inCameraMode) {
  Game::LobbyCharacterControl* showroom = Showroom();
  if (!showroom) return;
  const RoleData role = NowRoleData();
  showroom->ChangeCharacter(role.CharacterStaticData(), static_cast<Game::LobbyCameraMode>(inCameraMode), "");
}

// Without an account nothing is redrawn, not even the labels. Otherwise the labels and dots are
// refreshed for the current hero first, and the mode then decides the info button, the camera and
// whether a hero stands in the showroom.
void RoleUIControl::DisplayRole() {
  if (!HeroScreens::Account()) return;
  UpdateRoleInfo();
  RefreshRemind_Role();
  RefreshRemind_Equip();
  RefreshRemind_Skill();
  RefreshRemind_Rune();
  constexpr int32_t kEquip = static_cast<int32_t>(Game::LobbyCameraMode::Equip);
  constexpr int32_t kSkill = static_cast<int32_t>(Game::LobbyCameraMode::Skill);
  switch (_NowSelectMode) {
    case Mode::Role:
    case Mode::Fashion:
    case Mode::Preview:
    case Mode::Equip:
      EngineHelper::SetActivity(Info_buttom.get(), true);
      ShowRoleInShowroom(kEquip);
      break;
    case Mode::Rune:
      EngineHelper::SetActivity(Info_buttom.get(), false);
      ShowRoleInShowroom(kEquip);
      break;
    case Mode::Skill:
      EngineHelper::SetActivity(Info_buttom.get(), true);
      // The skill camera needs a loaded skill page with its detail view open. While the page is
      // still loading, SkillPanel is null and the equipment camera is used.
      ShowRoleInShowroom(SkillPanel && SkillPanel->IsShowSkillView ? kSkill : kEquip);
      break;
    // Star and Pet end up here. They show no hero, so the figure, the info button and the info
    // panel are all put away.
    default:
      EngineHelper::SetActivity(Info_buttom.get(), false);
      if (Game::LobbyCharacterControl* showroom = Showroom()) showroom->HideCharacter();
      EngineHelper::SetActivity(RoleInfoUI.get(), false);
      break;
  }
}

// Depends on _NowSelectMode alone, so it must follow the mode change. Preview and Pet have no
// marker of their own, and in those modes all six go dark.
void RoleUIControl::RefreshLayout() {
  EngineHelper::SetActivity(Select_Role.get(), _NowSelectMode == Mode::Role);
  EngineHelper::SetActivity(Select_Equip.get(), _NowSelectMode == Mode::Equip);
  EngineHelper::SetActivity(Select_Skill.get(), _NowSelectMode == Mode::Skill);
  EngineHelper::SetActivity(Select_Star.get(), _NowSelectMode == Mode::Star);
  EngineHelper::SetActivity(Select_Rune.get(), _NowSelectMode == Mode::Rune);
  EngineHelper::SetActivity(Select_Faction.get(), _NowSelectMode == Mode::Fashion);
}

// Hides the screens of the other tabs and leaves the current one as it is, without showing it. The
// mode must already be the new one. A screen that arrives late is caught only if its reference was
// stored before this call: a training screen stored while the mode is Skill is hidden by the first
// line.
void RoleUIControl::CloseAllPanel() {
  if (_NowSelectMode != Mode::Role) EngineHelper::SetActivity(_RoleTrainingPanel.get(), false);
  if (_NowSelectMode != Mode::Equip) EngineHelper::SetActivity(EquipmentPanel.get(), false);
  if (_NowSelectMode != Mode::Skill) EngineHelper::SetActivity(SkillPanel.get(), false);
  if (_NowSelectMode != Mode::Star) EngineHelper::SetActivity(StarUIControl.get(), false);
  if (_NowSelectMode != Mode::Rune) EngineHelper::SetActivity(_RuneUIPanel.get(), false);
  if (_NowSelectMode != Mode::Fashion) EngineHelper::SetActivity(_FashionPanel.get(), false);
  if (_NowSelectMode != Mode::Preview) EngineHelper::SetActivity(_RolePreviewPanel.get(), false);
}

// Sibling order counts among the children of one parent, so the child is moved under the hub
// before it is made the last, topmost one.
void RoleUIControl::Attach(engine::Component* inChild) {
  inChild->transform()->SetParent(transform(), false);
  inChild->transform()->SetAsLastSibling();
}

// A call with false returns before the mode is touched, so a tab being switched off cannot
// overwrite the choice made by the tab being switched on.
void RoleUIControl::OnRoleClick(bool isOn) {
  if (!isOn) return;
  _NowSelectMode = Mode::Role;
  RefreshLayout();
  EngineHelper::SetActivity(Info_buttom.get(), true);
  // The callback holds a reference instead of a bare this, because the hub may be gone by the time
  // the screen arrives. The previous tab's screen stays visible until then, as CloseAllPanel runs
  // only inside the callback.
  ShowChild<RoleTrainingPanel>([self = engine::Ref<RoleUIControl>(this)](RoleTrainingPanel* panel) {
    if (!self || !panel) return;
    // The handler is set on the first arrival only; later visits find the flag set and keep it. It
    // holds its own hub reference, as it outlives this callback.
    if (!self->_TrainingBound) {
      panel->onChangeRole = [hub = self](const RoleData& role) {
        if (hub) hub->OnChangeRole(role);
      };
      self->_TrainingBound = true;
    }
    panel->gameObject()->SetActive(true);
    self->_RoleTrainingPanel = panel;
    self->Attach(panel);
    self->CloseAllPanel();
    panel->SetData(self->NowRoleID);
    // The mode is read again because the tab may have changed during the load. If training and
    // then skills were chosen, this screen is still stored and given its hero, but ends up hidden.
    EngineHelper::SetActivity(panel, self->_NowSelectMode == Mode::Role);
  });
}

void RoleUIControl::OnNewEquip() {
  if (_NowSelectMode == Mode::Equip) return;
  _NowSelectMode = Mode::Equip;
  RefreshLayout();
  if (Game::LobbyControl* lobby = Game::LobbyControl::Instance()) lobby->Init();
  // Runs before the load is requested, so the previous tab's screen disappears at once rather than
  // when the equipment screen arrives.
  CloseAllPanel();
  EngineHelper::SetActivity(Info_buttom.get(), true);
  EngineHelper::SetActivity(RoleInfoUI.get(), false);
  ShowChild<::EquipmentPanel>([self = engine::Ref<RoleUIControl>(this)](::EquipmentPanel* panel) {
    if (!self || !panel) return;
    engine::Ref<RoleUIControl> hub = self;
    // No bound flag is used here: both callbacks are assigned afresh on each arrival and replace
    // the earlier ones.
    panel->onChangeRole = [hub](const RoleData& role) {
      if (hub) hub->OnChangeRole(role);
    };
    panel->SetData(self->NowRoleID, ::EquipmentPanel::eOperatorMode::Normal);
    panel->onEquipChange = [hub](const ItemData& item, bool isEquip) {
      if (hub) hub->OnEquipChange(item, isEquip);
    };
    panel->transform()->SetAsLastSibling();
    panel->transform()->SetParent(self->transform(), false);
    if (self->RoleName) EngineHelper::SetActivity(self->RoleName->transform()->parent()->gameObject(), true);
    self->DisplayRole();
    self->EquipmentPanel = panel;
    EngineHelper::SetActivity(self->Select_Skill.get(), false);
    EngineHelper::SetActivity(self->Select_Star.get(), false);
    EngineHelper::SetActivity(self->Select_Faction.get(), false);
    GameControl* game = GameControl::Existing();
    // The rune button appears only when the version manager reports the rune system active. A
    // missing game, account manager or version manager counts as inactive and hides it.
    const bool runes = game && game->AccountManager && game->VersionControlManager() &&
                       game->VersionControlManager()->IsVersionActive(VersionControlManager::RuneSystem);
    EngineHelper::SetActivity(self->RuneButton.get(), runes);
  });
}

void RoleUIControl::OnClickSkill(bool isOpen) {
  if (!isOpen) return;
  _NowSelectMode = Mode::Skill;
  RefreshLayout();
  EngineHelper::SetActivity(Info_buttom.get(), true);
  engine::Ref<RoleUIControl> hub(this);
  // Shared by the two paths below, so the detail view callbacks are set again on each visit, while
  // onChangeRole is set only when the page is first loaded.
  auto bindViews = [hub](SkillEquipSetUIControl* page) {
    page->onSkillView = [hub] {
      if (hub) hub->OnSkillView();
    };
    page->onCloseSkillView = [hub] {
      if (hub) hub->OnCloseSkillView();
    };
  };
  // A loaded page is reused without asking the canvas again. Show gets false as its last argument
  // on these visits and true on the first.
  if (SkillPanel) {
    bindViews(SkillPanel.get());
    CloseAllPanel();
    SkillPanel->gameObject()->SetActive(true);
    SkillPanel->Show(NowRoleData().StaticID, false);
    return;
  }
  ShowChild<SkillEquipSetUIControl>([hub, bindViews](SkillEquipSetUIControl* page) {
    if (!hub || !page) return;
    page->onChangeRole = [hub](const RoleData& role) {
      if (hub) hub->OnChangeRole(role);
    };
    bindViews(page);
    hub->Attach(page);
    hub->SkillPanel = page;
    hub->CloseAllPanel();
    page->gameObject()->SetActive(true);
    page->Show(hub->NowRoleData().StaticID, true);
  });
}

void RoleUIControl::OnRuneClick(bool isOn) {
  if (!isOn) return;
  EngineHelper::SetActivity(Info_buttom.get(), false);
  EngineHelper::SetActivity(RoleInfoUI.get(), false);
  if (Game::LobbyControl* lobby = Game::LobbyControl::Instance()) lobby->Init();
  // The mode must change before the next two calls. Coming from the skill tab with the old mode
  // still set, CloseAllPanel would spare the skill page and RefreshLayout would keep its marker
  // lit.
  _NowSelectMode = Mode::Rune;
  CloseAllPanel();
  RefreshLayout();
  ShowChild<RuneUIPanel>([self = engine::Ref<RoleUIControl>(this)](RuneUIPanel* panel) {
    if (!self || !panel) return;
    if (!self->_RuneBound) {
      panel->onChangeRole = [hub = self](const RoleData& role) {
        if (hub) hub->OnChangeRole(role);
      };
      self->_RuneBound = true;
    }
    self->_RuneUIPanel = panel;
    panel->SetData(self->NowRoleData().StaticID);
    self->Attach(panel);
  });
}

void RoleUIControl::OnFashion(bool isOn) {
  if (!isOn) return;
  _NowSelectMode = Mode::Fashion;
  RefreshLayout();
  EngineHelper::SetActivity(Info_buttom.get(), false);
  ShowChild<RoleFashionUIControl>([self = engine::Ref<RoleUIControl>(this)](RoleFashionUIControl* panel) {
    if (!self || !panel) return;
    if (!self->_FashionBound) {
      panel->onChangeRole = [hub = self](const RoleData& role) {
        if (hub) hub->OnChangeRole(role);
      };
      self->_FashionBound = true;
    }
    panel->gameObject()->SetActive(true);
    self->_FashionPanel = panel;
    self->Attach(panel);
    self->CloseAllPanel();
    panel->SetData(self->NowRoleID);
    // As on the training tab, the mode has the last word: a skins screen that arrives after
    // another tab was chosen is kept loaded but hidden.
    EngineHelper::SetActivity(panel, self->_NowSelectMode == Mode::Fashion);
  });
}

void RoleUIControl::OnPreview(bool isOn) {
  if (!isOn) return;
  _NowSelectMode = Mode::Preview;
  RefreshLayout();
  EngineHelper::SetActivity(Info_buttom.get(), true);
  ShowChild<RolePreviewPanel>([self = engine::Ref<RoleUIControl>(this)](RolePreviewPanel* panel) {
    if (!self || !panel) return;
    if (!self->_PreviewBound) {
      panel->onChangeRole = [hub = self](const RoleData& role) {
        if (hub) hub->OnChangeRole(role);
      };
      self->_PreviewBound = true;
    }
    panel->gameObject()->SetActive(true);
    self->_RolePreviewPanel = panel;
    self->Attach(panel);
    self->CloseAllPanel();
    // Only the ID is passed on, read at arrival, so a hero chosen during the load is the one
    // previewed.
    panel->SetData(self->NowRoleID);
    EngineHelper::SetActivity(panel, self->_NowSelectMode == Mode::Preview);
  });
}

void RoleUIControl::OnClickStar(bool isOpen) {
  if (!isOpen) return;
  EngineHelper::SetActivity(Info_buttom.get(), false);
  EngineHelper::SetActivity(RoleInfoUI.get(), false);
  if (Game::LobbyCharacterControl* showroom = Showroom()) showroom->HideCharacter();
  _NowSelectMode = Mode::Star;
  RefreshLayout();
  engine::Ref<RoleUIControl> hub(this);
  // The flag is ignored: the chart opens whatever the star query reports. Until this runs, the
  // previous tab's screen stays visible, because CloseAllPanel is called only in here.
  auto open = [hub](bool) {
    if (!hub) return;
    // The chart starts again from its first page each time it shows; no
    // hero picker stands beside it here.
    if (hub->StarUIControl) {
      hub->CloseAllPanel();
      hub->StarUIControl->gameObject()->SetActive(true);
      hub->StarUIControl->Init(nullptr);
      return;
    }
    ShowChild<::StarUIControl>([hub](::StarUIControl* chart) {
      if (!hub || !chart) return;
      hub->StarUIControl = chart;
      hub->Attach(chart);
      hub->CloseAllPanel();
      chart->gameObject()->SetActive(true);
      chart->Init(nullptr);
    });
  };
  // With a star manager the chart waits for the query's answer. Without one, open is called
  // directly so that the tab still gets its chart.
  GameControl* game = GameControl::Existing();
  StarManager* stars = game && game->AccountManager ? game->StarManager() : nullptr;
  if (stars) stars->QueryStarInfo(open);
  else open(false);
}

void RoleUIControl::OnClickRoleInfo() {
  // The hero is copied at the click and the callback owns that copy. Switching hero while the
  // panel loads does not change what it shows, unlike the tab screens, which read the hero on
  // arrival.
  const RoleData role = NowRoleData();
  CanvasControl* canvas = CanvasControl::Instance();
  if (!canvas) return;
  canvas->ShowPanelAsync<PlayerInfoPanel>(std::string(PlayerInfoPanel::Name), true, [role](PlayerInfoPanel* panel) {
    if (!panel) return;
    panel->SetData(role);
    if (LobbyToolBar* bar = LobbyToolBar::Instance()) bar->ShowPanel(panel->gameObject(), false);
  });
}

void RoleUIControl::OnRoleInfo() {
  if (!RoleInfoUI) return;
  // The panel is filled before it is activated, so it does not appear with the previous hero's
  // details.
  RoleInfoUI->SetData(NowRoleData());
  EngineHelper::SetActivity(RoleInfoUI.get(), true);
}

void RoleUIControl::OnSelectPlayer() {
  if (IsLoadPlayer) return;
  AccountData* account = HeroScreens::Account();
  const size_t owned = account ? account->RoleMap.size() : 0;
  // The object is shown for fewer than three owned heroes: with two it is on, with three it is
  // off. No account counts as zero heroes, so it is on then too.
  EngineHelper::SetActivity(GrilHide.get(), owned < 3);
}

// The ID is stored first because the labels and the showroom look the hero up by it. The listener
// is told last and finds the hub already on the new hero. The mode is not changed, so the child
// screen that reported the switch stays open.
void RoleUIControl::OnChangeRole(const RoleData& inRoleData) {
  NowRoleID = inRoleData.StaticID;
  UpdateRoleInfo();
  ShowRoleInShowroom(static_cast<int32_t>(Game::LobbyCameraMode::Equip));
  if (onChangeRole) onChangeRole(NowRoleID);
}

// The labels are summed again from the account, while the showroom is told just the one item and
// whether it was put on or taken off.
void RoleUIControl::OnEquipChange(const ItemData& inItemData, bool isEquip) {
  UpdateRoleInfo();
  if (Game::LobbyCharacterControl* showroom = Showroom()) showroom->OnEquipChange(inItemData, isEquip);
  RefreshRemind_Equip();
}

// OnCloseSkillView reverses this exactly. The hide list is applied second in both, so an object in
// both lists is hidden while the view is open and shown once it closes.
void RoleUIControl::OnSkillView() {
  for (const auto& go : SkillViewShowList) EngineHelper::SetActivity(go.get(), true);
  for (const auto& go : SkillViewHideList) EngineHelper::SetActivity(go.get(), false);
}

void RoleUIControl::OnCloseSkillView() {
  for (const auto& go : SkillViewShowList) EngineHelper::SetActivity(go.get(), false);
  for (const auto& go : SkillViewHideList) EngineHelper::SetActivity(go.get(), true);
}

void RoleUIControl::Start() {
  if (LobbyToolBar* bar = LobbyToolBar::Instance())
    bar->PanelTitleMap.emplace_back(engine::Ref<engine::GameObject>(gameObject()), LocalizationText::Get("UI_Role"));
  Game::LobbyCharacterControl* showroom = Showroom();
  // The drag control turns the parent that holds the character, not the character itself. Without
  // a showroom or that parent, its Target is left as it was.
  if (DragRotationControl && showroom && showroom->CharacterParent)
    DragRotationControl->Target = showroom->CharacterParent->transform();
}

// Brings back the figure that OnDisable hid, with the equipment camera whatever the tab. Before a
// hero is chosen the ID is empty and there is nothing to show.
void RoleUIControl::OnEnable() {
  if (NowRoleID.empty()) return;
  if (ExistingShowroom()) ShowRoleInShowroom(static_cast<int32_t>(Game::LobbyCameraMode::Equip));
}

// The figure belongs to the lobby's showroom and not to the hub, so it has to be hidden explicitly
// when the hub goes.
void RoleUIControl::OnDisable() {
  if (Game::LobbyCharacterControl* showroom = ExistingShowroom()) showroom->HideCharacter();
}
