/*
 * Drives the game with no person at the controls: once per frame it looks for open panels, presses
 * the button a player would press, and logs what the game shows. Frame answers login screens,
 * boxes and pop-ups first, then runs the rounds once the pop-ups have been gone for a while.
 * EnterStage and Battle pass a stage back and forth through flags: EnterStage sets started_,
 * Battle sets stageEntered_ and stageLeft_, and EnterStage then moves to the next stage or goes
 * home. Presses go through Tap and Press, which find a button by the handler wired to it and click
 * it through the event system.
 */
#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/AutoFightControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/results/EndGameFailUIControl.h"
#include "battle/hud/results/FirstFailGameControl.h"
#include "battle/hud/results/EndGameRewardUIControl.h"
#include "battle/hud/results/EndGameStarUIControl.h"
#include "battle/hud/results/StoryEndGameUIControl.h"
#include "battle/model/SceneData.h"
#include "battle/scene/ArrowDirection.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/BloodObjectControl.h"
#include "battle/scene/BreakObjectControl.h"
#include "battle/scene/DoorControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/TransferPointControl.h"
#include "battle/scene/TriggerEventControl.h"
#include "battle/scene/WaveControl.h"
#include "battle/screens/stage/EnterSceneSelectRolePetControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/InputBox.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "foundation/ui/TextToggle.h"
#include "hero/model/CharacterData.h"
#include "hero/model/RoleData.h"
#include "hero/screens/RoleSettingItem.h"
#include "hero/screens/hub/RoleSelectUIControl.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "hero/screens/training/RoleTrainingPanel.h"
#include "items/model/ItemData.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"
#include "hero/screens/training/RoleTrainingUI_Ability.h"
#include "hero/screens/training/RoleTrainingUI_LevelUp.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "lobby/stages/AdventureListObject.h"
#include "lobby/stages/AdventureListUIControl.h"
#include "lobby/stages/AdventureSubListObject.h"
#include "lobby/stages/AdventureSubListUIControl.h"
#include "quests/screens/dialogue/ShowPanel.h"
#include "sdk/screens/CompanyProductUIControl.h"
#include "social/screens/AnnounceUIPanel.h"
#include "sdk/screens/HaldenContractPanel.h"
#include "sdk/screens/HaldenLoginPanel.h"
#include "sdk/screens/VerrinLoginPanel.h"
#include "startup/model/AccountData.h"
#include "startup/screens/LevelUpCheckUIControl.h"
#include "startup/screens/AccountInfoListPanel.h"
#include "startup/screens/AccountSelectPanel.h"
#include "startup/screens/ContractUIControl.h"
#include "startup/screens/LoginBulletinUIControl.h"
#include "startup/screens/ServerSelectPanel.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::Went;

// Lists the popup's item icons as one line for the log, passing false so that inactive icons stay
// out. Two filled icons give "item A x2, item B x5", and a popup whose icons hold no item gives
// "nothing".
std::string headless_player::PopupItems(const ExtraRewardUIControl& inPopup) {
  std::string text;
  for (const ItemIconControl* icon : inPopup.gameObject()->GetComponentsInChildren<ItemIconControl>(false)) {
    const ItemData* item = icon->ItemData();
    // An icon without item data is skipped before the separator is added, so it leaves no stray
    // comma.
    if (!item) continue;
    if (!text.empty()) text += ", ";
    text += fmt::format("item {} x{}", item->StaticID(), item->Count);
  }
  return text.empty() ? std::string("nothing") : text;
}

// Gives the lobby when it is the active scene, its start sequence is done and its main screen is
// visible, and null otherwise. The instance is tested before IsStartLobbyDone because it may be
// null.
LobbyMainUIControl* headless_player::ShownLobby() {
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || !lobby || !lobby->IsStartLobbyDone() || !IsShown(lobby))
    return nullptr;
  return lobby;
}

// The first stage becomes the current one and the rest wait in order: {a, b, c} gives stage_ a and
// laterStages_ {b, c}. An empty list leaves stage_ empty, which makes EnterStage return at once.
HeadlessPlayer::HeadlessPlayer(std::string name, std::vector<std::string> stages, LoginChoice choice, StageGoal goal)
    : name_(std::move(name)), choice_(choice), goal_(goal) {
  if (stages.empty()) return;
  stage_ = std::move(stages.front());
  // The first element has already been moved from, so the range begins one past it.
  laterStages_.assign(std::make_move_iterator(stages.begin() + 1), std::make_move_iterator(stages.end()));
}

// One pass over everything on screen. The lambdas given to Visit hold locals by reference, so they
// may run only inside that call and must not be kept for a later frame.
void HeadlessPlayer::Frame(int frame) {
  // shown_ is collected afresh each frame and handed to seen_ at the end, so what has left the
  // screen drops out by itself.
  shown_.clear();
  for (auto* box : engine::GameObject::FindObjectsOfType<LoginBulletinUIControl>())
    Visit(box, frame, [&] { Tap(box, "OnClose", "closes the bulletin"); });
  for (auto* terms : engine::GameObject::FindObjectsOfType<ContractUIControl>())
    Visit(terms, frame, [&] { Tap(terms, "OnOK", "accepts the terms"); });
  for (auto* picker : engine::GameObject::FindObjectsOfType<ServerSelectPanel>())
    Visit(picker, frame, [&] { Tap(picker, "OnConfirm", "confirms the server"); });
  for (auto* choice : engine::GameObject::FindObjectsOfType<AccountSelectPanel>())
    Visit(choice, frame, [&] { Tap(choice, "OnNormal", "starts a new game"); });
  for (auto* list : engine::GameObject::FindObjectsOfType<AccountInfoListPanel>())
    Visit(list, frame, [&] { Tap(list, "OnConfirm", "confirms the account"); });
  for (auto* terms : engine::GameObject::FindObjectsOfType<HaldenContractPanel>())
    Visit(terms, frame, [&] { AcceptTerms(*terms); });
  for (auto* choice : engine::GameObject::FindObjectsOfType<HaldenLoginPanel>())
    Visit(choice, frame, [&] { ChooseLogin(*choice); });
  for (auto* confirm : engine::GameObject::FindObjectsOfType<VerrinLoginPanel>())
    Visit(confirm, frame, [&] { Tap(confirm, "OnOK", "signs in as the publisher's user"); });
  for (auto* box : engine::GameObject::FindObjectsOfType<InputBox>())
    Visit(box, frame, [&] { Name(*box); });
  // The first lobby entry after a login brings up the partner game's page;
  // the day's announcement is drawn above it (above every panel), so a
  // player closes that first and the page after.
  const bool announced = headless_player::FirstShown<AnnounceUIPanel>() != nullptr;
  // The announcement was looked up once before this loop, so a page waits at least until the frame
  // after the announcement has gone.
  for (auto* page : engine::GameObject::FindObjectsOfType<CompanyProductUIControl>())
    if (!announced) Visit(page, frame, [&] { Tap(page, "OnNO", "closes the company product page"); });
  // The search below also finds GameControl's own quit box, and an OK there would answer it. It is
  // picked out by pointer; before GameControl is set up the pointer is null and matches no box.
  const MessageBoxControl* quitQuestion =
      GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->QuitGameMsgBox.get();
  for (auto* box : engine::GameObject::FindObjectsOfType<MessageBoxControl>()) {
    if (box == quitQuestion || !box->IsOpen()) continue;
    Visit(box, frame, [&] {
      // The text is copied before any press, since an answer may close or refill the box.
      const std::string what = box->ContentText ? box->ContentText->text : std::string();
      // Tap returns false when the box has no visible match for that handler, so the three
      // handlers are tried in turn: the gold button, then OK, then the reset button. One visit
      // presses at most one of them.
      if (Tap(box, "OnGoldButtonClick", "pays " + (box->GoldText ? box->GoldText->text : std::string()) + " for '" + what + "'"))
        return;
      if (!Tap(box, "OnOKButtonClick", "answers OK to '" + what + "'"))
        Tap(box, "OnReSetButtonClick", "answers the box '" + what + "'");
    });
  }
  // The visit is tied to the tap-to-start object and not to the panel, because the panel can be up
  // long before it accepts a tap.
  for (auto* loading : engine::GameObject::FindObjectsOfType<NewLoadingPanel>())
    if (loading->TapToStartObj && loading->TapToStartObj->activeInHierarchy())
      Visit(loading->TapToStartObj->transform(), frame,
            [&] { Tap(loading, "OnClick", "taps the loading screen to start the battle"); });
  // The first lobby of the day lays its pop-ups one after another (the
  // announcement's close brings the next); the player's own rounds wait
  // until none has shown for a moment, or a tap would land under the next.
  CustomStoreOffers(frame);
  // The stamp is renewed in every frame that still finds either pop-up, shown or about to go. With
  // a kDelayFrames of 30, a pop-up last found in frame 100 holds the rounds back through frame
  // 130, and they run from 131.
  if (!engine::GameObject::FindObjectsOfType<AnnounceUIPanel>().empty() ||
      !engine::GameObject::FindObjectsOfType<CompanyProductUIControl>().empty())
    lastPopUp_ = frame;
  // The account's level-up comes up over the lobby, under the day's
  // pop-ups; it is closed after them, with a tap on its dimmed backdrop
  // beside the frame, and the rounds wait for it.
  if (LevelUpCheckUIControl* levelUp = FirstShown<LevelUpCheckUIControl>()) {
    // The level-up panel is left alone until the day's pop-ups have been gone for the full delay,
    // as one of them may still lie over it.
    if (frame - lastPopUp_ > kDelayFrames)
      Visit(levelUp, frame, [&] {
        engine::Log::Infof("[Game] account level-up panel: level {}",
                           levelUp->LevelText ? levelUp->LevelText->text : std::string());
        TapBeside(levelUp, "OnClose", "closes the account level-up panel");
      });
    // Stamped even while the close is still being held back, so the rounds cannot start behind the
    // open panel.
    lastLevelUp_ = frame;
  }
  // While the tutorial has the controls none of the rounds run. Battle is skipped with them, so
  // its tracing is called here to keep kills and victories in the log.
  if (Tutorial(frame)) {
    TraceBattle();
  } else if (frame - lastPopUp_ > kDelayFrames && frame - lastLevelUp_ > kDelayFrames) {
    // The rounds share the screen and run in this fixed order. Battle comes before Train because
    // it sets battled_, which Train waits for.
    EnterStage(frame);
    Battle(frame);
    Train(frame);
    Equip(frame);
    Runes(frame);
    Pet(frame);
    PetList(frame);
    Mail(frame);
    Store(frame);
    Expedition(frame);
    Shops(frame);
    LobbyButtons(frame);
    QuestGo(frame);
    Room(frame);
    Ladders(frame);
    Summons(frame);
    AIBattle(frame);
    Duel(frame);
    Mode(frame);
    Friends(frame);
    Social(frame);
    Activities(frame);
    Defeat(frame);
    Tower(frame);
    Events(frame);
    GuildRound(frame);
    Settings(frame);
    TopUps(frame);
    QuestClaims(frame);
    SlotShop(frame);
    GuildTabs(frame);
  }
  // This frame's record becomes the one the next frame compares with. It has to come after every
  // visit, and the early returns inside the rounds do not skip it.
  seen_ = std::move(shown_);
  shown_.clear();
}

// Takes one step along the road from the lobby to the wanted stage. It checks the deepest panel
// first: team panel, stage list, chapter list, then the lobby's start button. No position is
// stored, so if a panel closes unexpectedly the next frame carries on from whatever is still open.
void HeadlessPlayer::EnterStage(int frame) {
  if (stage_.empty() || home_ || engine::SceneManager::GetActiveScene().name() != "lobby") return;
  // The first run trains and equips its leader and pets the lobby pet
  // before it sets out.
  if (!TrainingDone() || !EquipDone() || !PetDone()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  if (!lobby || !lobby->IsStartLobbyDone() || GameControl::IsNotInit_ForBot()) return;
  // Set by ChooseTeam when the goal was just to look at the team. GoHome is called each frame
  // until it sets home_, which stops this method at its first check.
  if (teamRead_) return GoHome(*lobby, frame);
  if (stageLeft_) {
    // Back from the battle, the lobby has replayed the panels of the road.
    if (!reopenTraced_) {
      // The tool bar serves as the sign that the lobby has come back; until it shows, the method
      // waits here.
      LobbyToolBar* bar = LobbyToolBar::Instance();
      if (!IsShown(bar)) return;
      Visit(bar, frame, [&] {
        // Set inside the visit, so this branch repeats each frame until the visit has run and the
        // reopened list has been logged once.
        reopenTraced_ = true;
        const AdventureSubListUIControl* stages = FirstShown<AdventureSubListUIControl>();
        const SceneStaticData* selected = stages ? stages->SelectStaticData() : nullptr;
        const AccountData* data = GameControl::Instance()->AccountData();
        if (stages && data)
          engine::Log::Infof("[Game] back in the lobby, the stage list reopened on stage {}: chapter {}: {}",
                             selected ? selected->ID : std::string("none"), stages->SelectClassID,
                             StageListRows(*stages, *data));
        else
          engine::Log::Info("[Game] back in the lobby, no stage list reopened");
      });
      return;
    }
    // With no stages left the run ends at home. Otherwise NextStage clears stageLeft_ and
    // stageEntered_, and the code below starts on the new stage in the same frame.
    if (laterStages_.empty()) return GoHome(*lobby, frame);
    NextStage();
  }
  // Battle has seen the wanted stage loaded, so there is nothing to press here until stageLeft_ is
  // set.
  if (stageEntered_) return;
  const SceneStaticData* stage = SceneStaticData::GetStaticData(stage_);
  if (!stage) {
    // An unknown stage ID is reported once; later frames come back here and return without a
    // message.
    if (!noStage_) engine::Log::Errorf("[Player] there is no stage '{}' to enter", stage_);
    noStage_ = true;
    return;
  }
  // The topmost panel of the road decides the next tap; each panel hides
  // the one it was opened from.
  auto* team = FirstShown<EnterSceneUIControl>();
  // Forgetting the last lineup when the panel is gone, or shows another stage, makes the next
  // opening log its lineup again even if it is the same.
  if (!team || team->EnterSceneID != stage_) teamTraced_.clear();
  // A team panel for a different stage is not used; the code goes on to the lists behind it.
  if (team && team->EnterSceneID == stage_) return ChooseTeam(*team, frame);
  auto* stages = FirstShown<AdventureSubListUIControl>();
  if (!stages) listTraced_.clear();
  if (stages) {
    // Each visit makes one move: start the stage if it is selected, else choose its row, else page
    // towards its chapter. The result of a tap is read on a later visit and not assumed.
    Visit(stages, frame, [&] {
      if (const AccountData* data = GameControl::Instance()->AccountData()) {
        const std::string rows = fmt::format("chapter {}: {}", stages->SelectClassID, StageListRows(*stages, *data));
        // The rows are logged when their text differs from the last one logged, so an unchanged
        // list does not repeat on each visit.
        if (rows != listTraced_) engine::Log::Infof("[Game] stage list shown: {}", rows);
        listTraced_ = rows;
      }
      const SceneStaticData* selected = stages->SelectStaticData();
      // The start button is pressed after the list itself reports the wanted stage as selected, so
      // a row tap that was lost cannot lead to starting a neighbouring stage.
      if (selected && selected->ID == stage_) {
        // A story has no team to choose: its button loads it.
        if (selected->Type() == SceneStaticData::eType::Story) {
          // started_ tells Battle that this battle was begun from here. It is set only if the
          // button was found, so a failed press is tried again.
          if (Tap(stages, "OnLookStory", "presses Story on stage " + stage_)) started_ = true;
          return;
        }
        TraceEntries(*stages);
        Tap(stages, "OnEnterScene", "presses Battle on stage " + stage_);
        return;
      }
      // A row must be visible, belong to the wanted stage and have a button. If no row meets all
      // three, the stage is taken to be in another chapter and the list is paged.
      for (AdventureSubListObject* row : stages->gameObject()->GetComponentsInChildren<AdventureSubListObject>())
        if (IsShown(row) && row->SceneID() == stage_ && Tap(row, "OnClick", "chooses the row of stage " + stage_))
          return;
      PageToChapter(*stages, *stage);
    });
    return;
  }
  // Reached when no stage list is showing. The chapter is matched by the ClassID of the stage's
  // static data, so the caller needs to give just the stage ID.
  if (auto* chapters = FirstShown<AdventureListUIControl>()) {
    for (AdventureListObject* row : chapters->gameObject()->GetComponentsInChildren<AdventureListObject>()) {
      const SceneClassStaticData* chapter = row->StaticData();
      if (IsShown(row) && chapter && chapter->ClassID == stage->ClassID)
        Visit(row, frame, [&] { Tap(row, "OnClick", "opens chapter " + stage->ClassID); });
    }
    return;
  }
  // The bottom of the road: no panel is open, so the lobby's own start button opens the first one.
  if (IsShown(lobby))
    Visit(lobby, frame, [&] { Tap(lobby, "OnStartButtonClick", "presses the start button"); });
}

namespace {

// Frames a pressed button may take to open its window before the press is
// made again (a pop-up may have taken it).
constexpr int kRepressFrames = 450;

// The four slots' heroes, P1, P2, H1 and H2.
std::string Lineup(const EnterSceneUIControl& team) {
  static constexpr const char* kSlots[] = {"P1", "P2", "H1", "H2"};
  std::string text;
  // The loop runs over the four names and not over RoleUIs, so a missing or null slot still gets
  // its place. With one hero set the line reads "P1 'a', P2 empty, H1 empty, H2 empty".
  for (std::size_t i = 0; i < std::size(kSlots); ++i) {
    const EnterSceneSelectRolePetControl* slot = i < team.RoleUIs.size() ? team.RoleUIs[i].get() : nullptr;
    const std::string hero = slot ? slot->RoleGenre() : std::string();
    text += fmt::format("{}{} {}", text.empty() ? "" : ", ", kSlots[i], hero.empty() ? "empty" : "'" + hero + "'");
  }
  return text;
}

}  // namespace

// Returns true while the picker is open, whether or not a hero was tapped, so that ChooseTeam
// leaves the covered team panel alone. False means no picker is up.
bool HeadlessPlayer::PickLeader(EnterSceneUIControl& team, int frame) {
  // The picker shows over the panel; the player takes the account's
  // leader, or the first hero it lists.
  engine::GameObject* picker = team.RoleSettingUIControl.get();
  if (!picker || !picker->activeInHierarchy()) return false;
  // The picker was opened from the friend slot and that request is not settled, so the friends'
  // heroes are offered instead of the account's own.
  if (helperSlot_ && !helperPicked_) {
    PickFriendHelper(*picker, frame);
    return true;
  }
  const AccountData* data = GameControl::Instance()->AccountData();
  const std::string wanted = data && data->Info ? data->Info->Leader : std::string();
  RoleSettingItem* chosen = nullptr;
  for (RoleSettingItem* row : picker->GetComponentsInChildren<RoleSettingItem>()) {
    // Locked heroes and hidden rows cannot be picked, so neither may become the fallback.
    if (!IsShown(row) || !row->NowRoleInfo || row->NowRoleInfo->IsLock) continue;
    const std::string id = row->NowRoleInfo->FriendFightData.Role().StaticID;
    if (id.empty()) continue;
    // The first usable row is kept as a fallback and replaced if the leader turns up. For rows a,
    // b, c with leader c, chosen is a, stays a, then becomes c and the loop stops. With no leader
    // known, a is taken.
    if (!chosen || id == wanted) chosen = row;
    if (id == wanted) break;
  }
  if (chosen)
    Visit(chosen, frame, [&] {
      Tap(chosen, "OnClick", "picks hero '" + chosen->NowRoleInfo->FriendFightData.Role().StaticID + "' in the hero picker");
    });
  return true;
}

// True means the visit is used up, even if the slot could not be tapped, so ChooseTeam does not go
// on to press start without a leader. False means a leader is set or the panel has no leader slot.
bool HeadlessPlayer::TapEmptyLeader(EnterSceneUIControl& team) {
  EnterSceneSelectRolePetControl* leader = team.RoleUIs.empty() ? nullptr : team.RoleUIs.front().get();
  // Started without a leader, the panel only says to choose one.
  if (!leader || !leader->RoleGenre().empty()) return false;
  if (!Tap(leader, "OnClickRole", "taps the empty leader slot")) engine::Log::Error("[Player] cannot tap the leader slot");
  return true;
}

// Works on the team panel in a fixed order: an open picker, the leader, the friend helper if asked
// for, then the start. Each earlier step ends the visit, and the panel is read again on the next
// one.
void HeadlessPlayer::ChooseTeam(EnterSceneUIControl& team, int frame) {
  if (PickLeader(team, frame)) return;
  Visit(&team, frame, [&] {
    const std::string lineup = Lineup(team);
    if (lineup != teamTraced_) engine::Log::Infof("[Game] team panel on stage {}: {}", stage_, lineup);
    teamTraced_ = lineup;
    // In this mode the lineup has been logged and that was the whole task; EnterStage sees
    // teamRead_ and heads home without starting.
    if (goal_ == StageGoal::LookAtTeam) {
      teamRead_ = true;
      return;
    }
    if (TapEmptyLeader(team)) return;
    // Asked to, the player takes a friend's hero into the slot that lends
    // one before the start.
    // Only some stages take helpers; on the others the slot is shut.
    if (friendHelp_ && !helperPicked_) {
      // The request is marked as settled before the search, so a stage without an open helper slot
      // is searched once and then started. It is unmarked below if a slot is tapped, because a
      // hero still has to be picked.
      helperPicked_ = true;
      for (const auto& slot : team.RoleUIs) {
        // The slot must be one that lends a friend's hero, be enabled and visible, and still be
        // empty; a filled slot needs no helper.
        if (!slot || !slot->IsUseFriend || !slot->Enable() || !IsShown(slot.get()) || !slot->RoleGenre().empty())
          continue;
        if (Tap(slot.get(), "OnClickRole", "taps the friend helper slot")) {
          // These two flags together send PickLeader to PickFriendHelper when the picker opens.
          helperSlot_ = true;
          helperPicked_ = false;
          return;
        }
      }
      // There is no return after this message: the stage is started without a helper in the same
      // visit.
      engine::Log::Infof("[Game] stage {} has no open friend helper slot", stage_);
    }
    if (Tap(&team, "OnEnterScene", "starts stage " + stage_ + " from the team panel")) started_ = true;
  });
}

// Works in two stages over several frames: first it turns the picker to the friends' tab, then,
// once the picker reports that mode, it taps a hero.
void HeadlessPlayer::PickFriendHelper(engine::GameObject& inPicker, int frame) {
  auto* settings = inPicker.GetComponent<RoleSettingUIControl>();
  // The settings control may sit on the picker object itself or on one of its children, so both
  // are tried.
  if (!settings) settings = inPicker.GetComponentInChildren<RoleSettingUIControl>();
  // A picker opened in a mode without friends is left as it is, and the request stays open.
  if (!settings || settings->_SettingMode != RoleSettingUIControl::SettingMode::RoleWithFirend) return;
  if (settings->_ShowMode != RoleSettingUIControl::ShowMode::RoleWithFirend) {
    auto* tab = headless_player::WiredTo(settings, &engine::Toggle::onValueChanged, "OnSwithFriendRoe");
    if (!tab) {
      engine::Log::Error("[Player] finds no friends' tab in the hero picker");
      // Settling the request here stops this method from being called again each frame; PickLeader
      // then treats the open picker by its ordinary rule.
      helperPicked_ = true;
      return;
    }
    Visit(settings, frame, [&] {
      engine::Log::Info("[Player] turns the hero picker to the friends' heroes");
      Press(*tab->gameObject());
    });
    return;
  }
  // The account's own ID, used below to pass over the player's own heroes. It is empty when no
  // account info is loaded.
  const std::string own = GameControl::Instance()->AccountData() && GameControl::Instance()->AccountData()->Info
                              ? GameControl::Instance()->AccountData()->Info->ID()
                              : std::string();
  for (RoleSettingItem* row : inPicker.GetComponentsInChildren<RoleSettingItem>()) {
    if (!IsShown(row) || !row->NowRoleInfo || row->NowRoleInfo->IsLock) continue;
    const GameFriendFightData& entry = row->NowRoleInfo->FriendFightData;
    const auto& owner = entry.FightAccountData.Info;
    // Left out are rows without an owner, rows owned by this account, and rows whose role has no
    // ID.
    if (!owner || owner->ID() == own || entry.Role().StaticID.empty()) continue;
    // The first usable friend is taken and the loop ends there, so at most one row is visited per
    // frame. helperPicked_ is set only when the tap found its button; otherwise the next visit
    // tries again.
    Visit(row, frame, [&] {
      if (Tap(row, "OnClick", "picks '" + owner->Name + "''s hero '" + entry.Role().StaticID + "' as the friend helper"))
        helperPicked_ = true;
    });
    return;
  }
}

// Called each frame until the lobby's main screen is visible. home_ then ends the stage round for
// good, as EnterStage returns whenever it is set.
void HeadlessPlayer::GoHome(LobbyMainUIControl& lobby, int frame) {
  if (IsShown(&lobby)) {
    home_ = true;
    return;
  }
  LobbyToolBar* bar = LobbyToolBar::Instance();
  if (!IsShown(bar)) {
    engine::Log::Error("[Player] cannot go home: the tool bar is hidden");
    // A hidden tool bar leaves nothing to press, so the round is ended with an error instead of
    // waiting here.
    home_ = true;
    return;
  }
  Visit(bar, frame, [&] {
    // Home goes straight to the main screen. Where the bar has no home button, Back closes one
    // panel per visit until the lobby shows.
    if (!Tap(bar, "OnHome", "goes home to the lobby's main screen")) Tap(bar, "OnBack", "goes back");
  });
}

// Puts the account's record of a stage into words: no record is "locked", a record with 0 stars is
// "open", and one with 3 stars is "cleared (3 stars)".
std::string HeadlessPlayer::StageState(const AccountData& data, const SceneStaticData& stage) {
  const SceneData* record = data.GetSceneData(stage.ID);
  if (!record) return "locked";
  return record->Star() > 0 ? fmt::format("cleared ({} stars)", record->Star()) : std::string("open");
}

// Joins the rows' states into one line such as "A cleared (3 stars), B locked". EnterStage also
// compares this text to notice a change in the list.
std::string HeadlessPlayer::StageListRows(const AdventureSubListUIControl& list, const AccountData& data) {
  std::string rows;
  for (AdventureSubListObject* row : list.gameObject()->GetComponentsInChildren<AdventureSubListObject>()) {
    const SceneStaticData* stage = row->GetSceneStaticData();
    if (!stage) continue;
    // A row whose cover is active counts as locked whatever the account's record says, so the log
    // follows what a player sees.
    const bool covered = row->HideObj && row->HideObj->activeSelf();
    rows += fmt::format("{}{} {}", rows.empty() ? "" : ", ", stage->ID,
                        covered ? std::string("locked") : StageState(data, *stage));
  }
  return rows.empty() ? std::string("no rows") : rows;
}

// Handles a battle from the auto fight switch to the end screens. The tracing comes first, so the
// state is logged before any tap can change it.
void HeadlessPlayer::Battle(int frame) {
  TraceBattle();
  // Counts a battle that this player did not start from a stage panel or story button. Train waits
  // for it.
  if (BattleStageControl::Instance() && !started_) battled_ = true;
  if (BattleStageControl::Instance() && !stage_.empty()) {
    const StageControl* loaded = StageControl::Current();
    // The loaded level must be the wanted stage. Another battle leaves stageEntered_ alone, so
    // leaving that one does not count as finishing the stage.
    if (loaded && loaded->CurrentLevelInfo && loaded->CurrentLevelInfo->SceneStaticID == stage_) stageEntered_ = true;
  }
  // The auto fight, with the toggle a player would press, once the HUD has
  // set it up; a player's stored choice may have it on already.
  const BattleStageControl* battle = BattleStageControl::Instance();
  const AutoFightControl* autoFight = battle ? battle->AutoFightControl.get() : nullptr;
  for (auto* hud : engine::GameObject::FindObjectsOfType<BattleHUDControl>()) {
    TextToggle* toggle = hud->AIButton.get();
    // The switch is a toggle, so pressing it while it is on would turn the auto fight off. It is
    // pressed only during play, with both the control and the toggle reading off.
    if (!IsShown(hud) || !BattleStageControl::IsBattleGameing() || !autoFight || autoFight->enabled() || !toggle ||
        toggle->IsOn())
      continue;
    Visit(toggle, frame, [&] {
      engine::Log::Info("[Player] switches the auto fight on");
      Press(*toggle->gameObject());
    });
  }
  // A story dialogue moves on only by taps, once its next button shows.
  for (auto* show : engine::GameObject::FindObjectsOfType<ShowPanel>())
    if (IsShown(show))
      if (engine::Button* button = ButtonFor(show, "Next"))
        Visit(button, frame, [&] { Tap(show, "Next", "taps on through the story"); });
  // The end screens wait for their buttons: the star screen shows its
  // continue button once the stars are counted, the reward screen its
  // button row once the report is answered.
  for (auto* stars : engine::GameObject::FindObjectsOfType<EndGameStarUIControl>())
    if (IsShown(stars))
      if (engine::Button* button = ButtonFor(stars, "OnContinue"))
        Visit(button, frame, [&] { Tap(stars, "OnContinue", "passes the star screen"); });
  for (auto* reward : engine::GameObject::FindObjectsOfType<EndGameRewardUIControl>())
    if (IsShown(reward))
      if (engine::Button* button = ButtonFor(reward, "OnClickLobby"))
        Visit(button, frame, [&] {
          // Copies stageEntered_ rather than setting true: leaving a battle other than the wanted
          // stage keeps stageLeft_ false, and EnterStage still sets out for the stage.
          if (Tap(reward, "OnClickLobby", "leaves the reward screen for the lobby")) stageLeft_ = stageEntered_;
        });
  EndStory(frame);
  for (auto* fail : engine::GameObject::FindObjectsOfType<EndGameFailUIControl>()) {
    if (!IsShown(fail)) continue;
    // defeated_ keeps the message to the first frame that finds a defeat, though the screen stays
    // up for many frames.
    if (!defeated_) engine::Log::Error("[Player] the stage is lost");
    defeated_ = true;
    // The lost stage's round plays its defeat itself.
    if (defeatAsked_ && !defeat_.Over()) continue;
    // The first failure's offer, and then its rewards, lie over the defeat
    // screen: taken and closed first, as a player must.
    if (FirstFailGameControl* offer = FirstShown<FirstFailGameControl>()) {
      Visit(offer, frame, [&] { Tap(offer, "OnOK", "takes the first-failure offer"); });
      continue;
    }
    if (ExtraRewardUIControl* rewards = FirstShown<ExtraRewardUIControl>()) {
      // While the rewards are still being revealed no tap is made, but the defeat screen beneath
      // is skipped all the same.
      if (!rewards->IsRevealing())
        Visit(rewards, frame, [&] { Tap(rewards, "OnClose", "closes the first-failure rewards"); });
      continue;
    }
    // Leaving a defeat sets the same flag as leaving a victory, so a lost stage is not retried;
    // the next one in the list follows.
    if (engine::Button* button = ButtonFor(fail, "OnClickLobby"))
      Visit(button, frame, [&] {
        if (Tap(fail, "OnClickLobby", "leaves the defeat for the lobby")) stageLeft_ = stageEntered_;
      });
  }
}

// Makes the first waiting stage the current one and clears what was noted about the last.
// laterStages_ must not be empty, which both callers check. With {b, c} waiting, stage_ becomes b
// and {c} remains.
void HeadlessPlayer::NextStage() {
  stage_ = laterStages_.front();
  laterStages_.erase(laterStages_.begin());
  stageEntered_ = false;
  stageLeft_ = false;
  reopenTraced_ = false;
  teamTraced_.clear();
  // The helper flags belong to one team panel. Clearing them lets ChooseTeam look for a helper
  // again on the new stage.
  helperSlot_ = false;
  helperPicked_ = false;
}

// Closes a story's rewards and then its end panel. The rewards lie in front, so the panel is not
// touched while they show.
void HeadlessPlayer::EndStory(int frame) {
  if (!BattleStageControl::Instance()) return;
  // Other battles' reward popups (the AI battle's) are their own rounds'.
  const StageControl* playing = StageControl::Current();
  const SceneStaticData* scene =
      playing && playing->CurrentLevelInfo ? playing->CurrentLevelInfo->StaticData() : nullptr;
  // Without a loaded level, or on one that is not a story, nothing is pressed.
  if (!scene || !scene->IsStory()) return;
  // The first telling's rewards come in the popup.
  if (auto* rewards = FirstShown<ExtraRewardUIControl>()) {
    if (!rewards->IsRevealing())
      Visit(rewards, frame, [&] {
        engine::Log::Infof("[Game] story rewards: {}", headless_player::PopupItems(*rewards));
        Tap(rewards, "OnClose", "closes the story's rewards");
      });
    // Returns even while the rewards are still being revealed, so the end panel waits for a later
    // frame.
    return;
  }
  auto* end = FirstShown<StoryEndGameUIControl>();
  if (!end) return;
  Visit(end, frame, [&] {
    const StageControl* stages = StageControl::Current();
    const SceneStaticData* story = stages && stages->CurrentLevelInfo ? stages->CurrentLevelInfo->StaticData() : nullptr;
    const std::vector<std::string> next = story ? story->NextIDs() : std::vector<std::string>{};
    const AccountData* data = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance()->AccountData();
    // Just the first follow-up stage is looked at. If it has no static data, the log line ends
    // after the story's own state.
    const SceneStaticData* after = next.empty() ? nullptr : SceneStaticData::GetStaticData(next.front());
    engine::Log::Infof("[Game] story end panel on stage {}: '{}'; {} {}{}", story ? story->ID : std::string("?"),
                       end->Title ? end->Title->text : std::string(), story ? story->ID : std::string("?"),
                       data && story ? StageState(*data, *story) : std::string("?"),
                       after && data ? ", " + after->ID + " " + StageState(*data, *after) : std::string());
    // On when the story leads to the stage the player means to play next.
    const bool goOn = stageEntered_ && !laterStages_.empty() && !next.empty() && next.front() == laterStages_.front();
    // For a list {a, b} where story a leads to b, this goes directly into b without the lobby. The
    // text is built from laterStages_.front() before NextStage removes that entry, so the tap has
    // to come first.
    if (goOn && Tap(end, "OnNext", "goes on from the story to stage " + laterStages_.front())) {
      NextStage();
      return;
    }
    // Taken when the story leads elsewhere, when no stages are left, or when the panel has no next
    // button. EnterStage then continues from the lobby.
    if (Tap(end, "OnLobby", "goes back to the lobby from the story")) stageLeft_ = stageEntered_;
  });
}

// Levels up the account's leader once and logs the values before and after. It waits for battled_,
// and the whole round takes place in the lobby scene.
void HeadlessPlayer::Train(int frame) {
  if (!battled_ || train_.Over()) return;
  if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  AccountData* data = GameControl::Instance()->AccountData();
  if (!lobby || !lobby->IsStartLobbyDone() || !data) return;
  // The hero is looked up by ID at each use, as a pointer kept from an earlier frame could be out
  // of date once the account data changes.
  auto hero = [&]() -> RoleData* { return data->GetRoleDataByID(trainee_); };
  RoleTrainingPanel* panel = FirstShown<RoleTrainingPanel>();
  const bool ability = panel && IsShown(panel->RoleTrainingUI_Ability.get());
  RoleTrainingUI_LevelUp* view = panel ? panel->RoleTrainingUI_LevelUp.get() : nullptr;
  RoleSelectUIControl* list = FirstShown<RoleSelectUIControl>();
  // The table of steps is rebuilt every frame over freshly found panels, and its lambdas refer to
  // this call's locals. What must last between frames is kept in members: train_ for the progress,
  // trainee_, levelBefore_ and fightValueBefore_.
  Play(train_, {
      {.name = "hero button",
       .wait = [&] { return lobby; },
       .act =
           [&] {
             // The leader is fixed here, so the later steps keep to the same hero even if the
             // account's leader changes meanwhile.
             trainee_ = data->Info ? data->Info->Leader : std::string();
             if (!hero()) return Went::Finish("has no leader '" + trainee_ + "' to train");
             if (!Tap(lobby, "OnNewTeamSet", "presses the hero button")) return Went::Finish("cannot press the hero button");
             return Went::Next();
           }},
      // The list opens on the leader; its training button leads to the hub.
      // A press a pop-up took instead (one that came up just before it) is
      // made again.
      {.name = "hero list",
       .wait = [&]() -> engine::Component* { return list && !list->_RoleID.empty() ? list : nullptr; },
       .act =
           [&] {
             engine::Log::Infof("[Game] hero list: on '{}', the leader '{}'", list->_RoleID, trainee_);
             if (!Tap(list, "OnTraining", "opens the hero hub on its leader '" + list->_RoleID + "'"))
               return Went::Finish("cannot open the hero hub from the hero list");
             return Went::Next();
           },
       .bound = kRepressFrames,
       .late =
           [] {
             // The step is named by its text, so this string has to match the name of the first
             // step.
             engine::Log::Info("[Player] the hero list did not open; presses the hero button again");
             return Went::To("hero button");
           }},
      {.name = "level-up view",
       .wait = [&]() -> engine::Component* { return ability ? panel : nullptr; },
       .act = [&] { return Tap(panel, "OnLevelUp", "opens the level-up view") ? Went::Next() : Went::Stay(); }},
      {.name = "feeding",
       .wait = [&]() -> engine::Component* { return IsShown(view) ? view : nullptr; },
       .act =
           [&] {
             // If the one-key button is not there yet the step stays and tries again. Once it has
             // been pressed, an empty material map means there is nothing to feed, and the round
             // ends.
             if (!Tap(view, "OneKeyMaterial", "takes the one-key choice")) return Went::Stay();
             RoleData* leader = hero();
             if (!leader || view->_MaterialItemMap.empty()) return Went::Finish("has nothing to feed the hero");
             // Both values are noted before OK is pressed, because the hero's data may change with
             // the reply and the old values would be lost.
             levelBefore_ = leader->Level;
             fightValueBefore_ = leader->FightValue(data, true);
             engine::Log::Infof("[Player] feeds hero '{}' {} stacks: level {}, fight value {}", trainee_,
                                view->_MaterialItemMap.size(), levelBefore_, fightValueBefore_);
             if (!Tap(view, "OK", "confirms the level-up")) return Went::Finish("cannot confirm the level-up");
             return Went::Next();
           }},
      // The reply, or the failure, takes the panel back to its ability view.
      {.name = "reply",
       .when = [&] { return ability; },
       .act =
           [&] {
             RoleData* leader = hero();
             const int level = leader ? leader->Level : 0;
             // Worked out with the same arguments as fightValueBefore_, so the two numbers can be
             // compared. If the hero is no longer found, both new values are logged as 0.
             const float fightValue = leader ? leader->FightValue(data, true) : 0.0f;
             engine::Log::Infof("[Game] hero '{}' level-up: level {} -> {}, fight value {} -> {}", trainee_,
                                levelBefore_, level, fightValueBefore_, fightValue);
             RoleUIControl::GetPanel([](RoleUIControl* hub) {
               if (hub && hub->AttackValue)
                 engine::Log::Infof("[Game] hero hub: '{}' fight value {}", hub->NowRoleID, hub->AttackValue->text);
             });
             return Went::Next();
           }},
      LeaveHub("back", *lobby, Went::Finish("cannot leave the hero hub: the tool bar is hidden"), frame),
  }, frame);
}

// Builds a step that presses Back until the lobby's main screen shows. inHidden is the caller's
// verdict for a hidden tool bar. The lobby is held by reference, so it must outlive the step.
HeadlessPlayer::Step HeadlessPlayer::LeaveHub(std::string inName, LobbyMainUIControl& inLobby, Went inHidden,
                                              int frame) {
  return {.name = std::move(inName),
          .when = [&inLobby] { return IsShown(&inLobby); },
          .meanwhile = [this, frame, inHidden](int) {
            LobbyToolBar* bar = LobbyToolBar::Instance();
            if (!IsShown(bar)) return inHidden;
            Visit(bar, frame, [&] { Tap(bar, "OnBack", "goes back to the lobby"); });
            return Went::Stay();
          }};
}

// Logs kills, scenery changes and the victory by comparing the battle with what was noted before.
// Each event is reported once, although this runs every frame.
void HeadlessPlayer::TraceBattle() {
  BattleStageControl* battle = BattleStageControl::Instance();
  // With no battle on, all notes are cleared, so the next battle starts with a count of zero and
  // may report the same instance IDs again. An HP of -1 stands for not known.
  if (!battle) {
    killed_.clear();
    victory_ = false;
    fired_.clear();
    doorOpen_.clear();
    transferOpen_.clear();
    moving_.clear();
    broken_.clear();
    used_.clear();
    trapped_.clear();
    arrowShown_ = false;
    arrowTarget_ = 0;
    heroHP_ = -1;
    return;
  }
  for (const auto& [name, entry] : battle->CharacterMap) {
    const CharacterControl* character = entry.get();
    if (!character || character->Camp == CampEnum::PLAYER_CAMP || !character->IsDead()) continue;
    // insert reports whether the ID is new, so a body lying in the map for many frames is counted
    // once. The size of the set is the running total: the third kill logs "3 so far".
    if (!killed_.insert(character->GetInstanceID()).second) continue;
    engine::Log::Infof("[Game] kill: {} ({}{}), {} so far", name,
                       character->CharacterData ? character->CharacterData->StaticID : std::string("?"),
                       character->IsBoss ? ", the boss" : "", killed_.size());
  }
  // Comes after the null check above, because TraceScenery uses the battle instance without
  // testing it.
  TraceScenery();

  // A battle that ends by the clock with the party standing is lost: a
  // stage is won once its final wave is over.
  const StageControl* stage = StageControl::Current();
  const SceneStaticData* row = stage && stage->CurrentLevelInfo ? stage->CurrentLevelInfo->StaticData() : nullptr;
  const bool story = row && row->IsStory();
  const bool won = story || !battle->LevelDesignControl || battle->LevelDesignControl->IsFinalWaveOver;
  // victory_ holds this to one message per battle. A story, or a battle without level design, has
  // no final wave to wait for and counts as won when it ends with a player alive.
  if (!victory_ && battle->IsEndGame && !battle->IsAllPlayerDead() && won) {
    victory_ = true;
    const std::string id = stage && stage->CurrentLevelInfo ? stage->CurrentLevelInfo->SceneStaticID : std::string();
    if (story)
      engine::Log::Infof("[Game] story told: stage {}, {:.1f} s after the start", id,
                         engine::Time::time() - battle->GameStartTime);
    else
      engine::Log::Infof("[Game] victory: stage {}, {} kills, {:.1f} s after the start", id, killed_.size(),
                         engine::Time::time() - battle->GameStartTime);
  }
}

// Finds the button on the screen whose click is wired to the given handler, and gives null if
// there is none. The optional argument tells apart buttons wired to the same handler with
// different bool values.
engine::Button* HeadlessPlayer::ButtonFor(engine::Component* screen, std::string_view method,
                                          std::optional<bool> argument) {
  return headless_player::WiredTo(screen, &engine::Button::onClick, method, argument);
}

// Clicks the target through the event system, so whatever lies on top receives the tap as it would
// for a player.
void HeadlessPlayer::Press(engine::GameObject& target) {
  engine::EventSystem* events = engine::EventSystem::current();
  if (!events) {
    // Without an event system there is nothing to cast through, so a button is pressed directly; a
    // target without one, such as a toggle, is left as it is.
    if (auto* button = target.GetComponent<engine::Button>()) button->Press();
    return;
  }
  engine::GameObject* met = nullptr;
  // met receives the object that the tap ran into, which the checks below need to explain a miss.
  if (events->Click(target, &met)) return;
  // An open box takes every tap outside its frame: the tap is lost, not
  // misplaced, and the box is answered first.
  for (const MessageBoxControl* box : engine::GameObject::FindObjectsOfType<MessageBoxControl>())
    if (met && box->IsOpen() && box->Mask && met->transform()->IsChildOf(box->Mask->transform())) return;
  // The first misplaced tap is kept and logged; later ones are often its consequences and would
  // hide it.
  if (!missedTap_.empty()) return;
  missedTap_ = fmt::format("a tap on '{}' meets '{}'", target.name(), met ? met->name() : std::string("nothing"));
  engine::Log::Error("[Player] " + missedTap_);
}

// Returns true when a button was found and a press was made at it. It does not promise that the
// tap landed, since Press can lose it to something on top, so callers check the result on a later
// frame.
bool HeadlessPlayer::Tap(engine::Component* screen, std::string_view method, const std::string& what,
                         std::optional<bool> argument) {
  engine::Button* button = ButtonFor(screen, method, argument);
  if (!button) return false;
  engine::Log::Info("[Player] " + what);
  Press(*button->gameObject());
  return true;
}

// For backdrops that close a panel when tapped outside its frame. A normal tap on the backdrop
// could meet the frame, so a point near one corner is used.
bool HeadlessPlayer::TapBeside(engine::Component* screen, std::string_view method, const std::string& what) {
  engine::Button* button = ButtonFor(screen, method);
  engine::EventSystem* events = engine::EventSystem::current();
  if (!button || !events) return false;
  // A corner of the backdrop, where no frame lies over it.
  const engine::Rect area = engine::RectTransform::WorldRectOf(*button->gameObject());
  // The inset is 16, or a quarter of the side if that is less. A 1280 by 720 area at (0, 0) gives
  // (16, 16); one of 40 by 20 at (100, 50) gives (110, 55), still well inside.
  const engine::Vector2 corner{area.x + std::min(16.0f, area.width / 4), area.y + std::min(16.0f, area.height / 4)};
  const engine::GameObject* hit = engine::EventSystem::RaycastTop(corner);
  // The topmost object at that point must belong to the button. If something else covers it, no
  // tap is made and the caller can try again on a later visit.
  if (!hit || !hit->transform()->IsChildOf(button->transform())) {
    engine::Log::Warningf("[Player] cannot tap beside '{}': '{}' covers its backdrop", screen->gameObject()->name(),
                          hit ? hit->name() : std::string("nothing"));
    return false;
  }
  engine::Log::Info("[Player] " + what);
  events->ClickAt(corner);
  return true;
}

// Types the player's name and confirms it. With no name given the box stays open, and the warning
// appears once because of asked_.
void HeadlessPlayer::Name(InputBox& box) {
  if (name_.empty()) {
    if (!asked_) engine::Log::Warning("[Player] the game asks for a name; run with --name NAME to type one");
    asked_ = true;
    return;
  }
  if (engine::InputField* field = box.Input.get()) field->SetText(name_);
  // The text is set before this press. The argument true selects the button wired to OnConfirm
  // with true, as a box can wire its refusal to the same handler.
  Tap(&box, "OnConfirm", "types the name '" + name_ + "'", true);
}

// Logs what changed in the scenery since the last call. The battle must exist; the hero and the
// level design may be missing and are tested where they are used.
void HeadlessPlayer::TraceScenery() {
  BattleStageControl* battle = BattleStageControl::Instance();
  const LevelDesignControl* level = battle->LevelDesignControl.get();
  CharacterControl* hero = battle->MainPlayerControl.get();
  auto names = [](const std::vector<engine::Ref<WaveControl>>& inWaves) {
    std::string text;
    for (const auto& wave : inWaves)
      if (wave) text += (text.empty() ? "" : ", ") + wave->gameObject()->name();
    return text.empty() ? std::string("none") : text;
  };

  for (const auto& [name, entry] : battle->TriggerEventControlMap()) {
    const TriggerEventControl* trigger = entry.get();
    // The insert stands last, so a trigger is noted only after it has started, and it is reported
    // that one time.
    if (!trigger || !trigger->TriggerStart || !fired_.insert(trigger->GetInstanceID()).second) continue;
    engine::Log::Infof("[Game] trigger {} fired by the party: starts the waves {}", name, names(trigger->StartWaveList));
  }
  for (DoorControl* door : engine::GameObject::FindObjectsOfType<DoorControl>()) {
    // A door seen for the first time is assumed to have been closed. One that starts closed is
    // silent, while one that starts open logs "opens"; after that a line appears at each change.
    auto [last, fresh] = doorOpen_.try_emplace(door->GetInstanceID(), false);
    if (last->second == door->LastIsOpen && !(fresh && door->LastIsOpen)) continue;
    last->second = door->LastIsOpen;
    engine::Log::Infof("[Game] door {} {}", door->gameObject()->name(), door->LastIsOpen ? "opens" : "closes");
  }
  if (level) {
    for (const engine::Ref<TransferPointControl>& point : level->TransferPointControls) {
      if (!point) continue;
      const bool open = point->gameObject()->activeInHierarchy();
      // transferOpen_ holds the points that were open at the last look, so membership gives the
      // old state and activeInHierarchy the new one. A line is logged where the two differ.
      const bool known = transferOpen_.contains(point->GetInstanceID());
      if (open && !known) {
        transferOpen_.insert(point->GetInstanceID());
        engine::Log::Infof("[Game] transfer point {} opens", point->gameObject()->name());
      } else if (!open && known) {
        transferOpen_.erase(point->GetInstanceID());
        engine::Log::Infof("[Game] transfer point {} closes", point->gameObject()->name());
        // A point closes as the party steps in; the move follows the fade.
        if (point->TargetPosition) moving_[point->GetInstanceID()] = point;
      }
    }
    // Points that have closed wait here until the hero turns up at their target. erase returns the
    // next entry, so the iterator moves on by hand only when an entry stays.
    for (auto it = moving_.begin(); it != moving_.end();) {
      const TransferPointControl* point = it->second.get();
      const engine::GameObject* target = point ? point->TargetPosition.get() : nullptr;
      if (!target) {
        it = moving_.erase(it);
        continue;
      }
      // Compares the squared distance, so the hero counts as arrived within one unit. An offset of
      // 0.6 on two axes gives 0.72 and passes; exactly 1 on one axis does not.
      if (hero && (hero->transform()->position() - target->transform()->position()).sqrMagnitude() < 1.0f) {
        engine::Log::Infof("[Game] transfer point {} moves the party to {}", point->gameObject()->name(),
                           target->name());
        it = moving_.erase(it);
        continue;
      }
      ++it;
    }
    for (const auto& [name, entry] : level->BreakObjectMap) {
      const BreakObjectControl* crate = entry.get();
      // A crate counts as broken when it is breaking and has no blood left. Because the insert is
      // tested last, one that is still holding out is not noted too early.
      if (!crate || !crate->IsBreaking || crate->Blood > 0 || !broken_.insert(crate->GetInstanceID()).second) continue;
      engine::Log::Infof("[Game] breakable {} breaks", name);
    }
  }
  const float hp = hero && hero->CharacterData ? static_cast<float>(hero->CharacterData->NowHP()) : -1.0f;
  for (BloodObjectControl* pickup : engine::GameObject::FindObjectsOfType<BloodObjectControl>()) {
    // A pickup that is unused again is forgotten, so its next use is reported as a new one.
    if (!pickup->IsUsed) {
      used_.erase(pickup->GetInstanceID());
      continue;
    }
    if (!used_.insert(pickup->GetInstanceID()).second) continue;
    // heroHP_ still holds the value from the last call, as it is updated after this loop. With 40
    // then and 65 now the line reads "HP 40 -> 65"; any damage taken in between is part of the
    // difference.
    engine::Log::Infof("[Game] pickup {} heals the hero: HP {:.0f} -> {:.0f}", pickup->gameObject()->name(), heroHP_,
                       hp);
  }
  heroHP_ = hp;
  if (battle->StageMissionControl)
    for (const std::string& trap : battle->StageMissionControl->TrapList)
      if (trapped_.insert(trap).second) engine::Log::Infof("[Game] trap {} hits the hero", trap);

  const ArrowDirection* arrow = hero ? hero->ArrowDirection.get() : nullptr;
  // An arrow without a target counts as hidden, which also makes it valid to read the target in
  // the lines below.
  const bool shown = IsShown(arrow) && arrow->TargetObject;
  const std::uint64_t target = shown ? arrow->TargetObject->GetInstanceID() : 0;
  // A line is logged when the arrow appears, hides or turns to another object. The stored values
  // are replaced after this block, because the hiding message depends on the old one.
  if (shown != arrowShown_ || target != arrowTarget_) {
    if (shown)
      engine::Log::Infof("[Game] the arrow points at {}", arrow->TargetObject->name());
    else if (arrowShown_)
      engine::Log::Info("[Game] the arrow hides");
  }
  arrowShown_ = shown;
  arrowTarget_ = target;
}

void HeadlessPlayer::AcceptTerms(HaldenContractPanel& terms) {
  // The terms are read before they are agreed to.
  if (!terms.PagesAnswered()) return;
  // Counted up before the skip below, so the log names each term by its place: if the first is
  // already ticked, the line still says "agrees to terms 2".
  int number = 0;
  for (engine::Toggle* toggle : {terms.Toggle1.get(), terms.Toggle2.get()}) {
    ++number;
    // A press on a ticked toggle would untick it, so those already on are passed over.
    if (!toggle || toggle->isOn() || !toggle->IsInteractable()) continue;
    engine::Log::Infof("[Player] agrees to terms {}", number);
    Press(*toggle->gameObject());
  }
  // Pressed in the same visit as the toggles, right after them.
  Tap(&terms, "OnConfirm", "confirms the terms");
}

// Signs in by the way chosen at construction, with one press per visit.
void HeadlessPlayer::ChooseLogin(HaldenLoginPanel& choice) {
  // A guest's question, or a failed sign-in's box, is answered first.
  if (MessageBoxControl::IsShow()) return;
  switch (choice_) {
    case LoginChoice::Google:
      Tap(&choice, "OnGoogleSignIn", "signs in with Google");
      break;
    case LoginChoice::Facebook:
      Tap(&choice, "OnFacebookLogin", "signs in with Facebook");
      break;
    case LoginChoice::Guest:
      Tap(&choice, "OnGuestLogin", "plays as a guest");
      break;
  }
}
