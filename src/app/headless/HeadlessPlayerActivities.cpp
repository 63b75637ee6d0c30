#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"
#include "app/headless/HeadlessPlayerTiles.h"

#include "app/GameControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/ExpeditionPanel.h"
#include "events/screens/activities/UnlimitedTowerPanel.h"
#include "guild/screens/GuildShopPanel.h"
#include "foundation/ui/CenterScrollRect.h"
#include "startup/model/AccountData.h"
#include "store/screens/StoreUIControl.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

using headless_player::FirstShown;
using headless_player::Held;
using headless_player::IsShown;
using headless_player::ShownLobby;
using headless_player::ShownActivityList;
using headless_player::ShownActivityTile;
using headless_player::TraceActivityList;

namespace {

// Frames a list or window may take to load and its queries to answer.
constexpr int kAnswerFrames = 600;
// Frames a tower floor may take from its start to the lobby again.
constexpr int kBattleFrames = 6000;
// The event tower's row and the tokens its floors pay and its shop takes.
constexpr std::string_view kTower = "802";
constexpr std::string_view kTowerToken = "403";

}  // namespace

long long headless_player::Held(std::string_view inItemID) {
  const GameControl* game = GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance();
  const ::AccountData* account = game ? game->AccountData() : nullptr;
  long long held = 0;
  if (account)
    for (const ItemData& item : account->Items)
      if (item.StaticID() == inItemID) held += item.Count;
  return held;
}

void HeadlessPlayer::FailActivities(const std::string& why) {
  engine::Log::Error("[Player] " + why);
  activityStep_ = ActivityStep::Failed;
}

void HeadlessPlayer::StepActivities(ActivityStep inStep, int frame) {
  activitiesSince_ = frame;
  activityStep_ = inStep;
}

void HeadlessPlayer::Activities(int frame) {
  if (!activities_ || ActivitiesDone() || ActivitiesFailed()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || GameControl::IsNotInit_ForBot()) return;
  const bool late = frame - activitiesSince_ > kAnswerFrames;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  const bool home = ShownLobby() != nullptr;
  switch (activityStep_) {
    case ActivityStep::NotYet:
      if (!home) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnNetRoomPanel", "presses the lobby's online activity button"))
          return FailActivities("finds no online activity button on the lobby");
        StepActivities(ActivityStep::OnlineList, frame);
      });
      return;
    case ActivityStep::OnlineList: {
      ActivityPanel* list = ShownActivityList(true);
      if (!list || list->AllActivitys.empty()) {
        if (late) FailActivities("sees no online activity list with its tiles");
        return;
      }
      Visit(list, frame, [&] {
        TraceActivityList(*list, "online");
        LobbyToolBar* bar = LobbyToolBar::Instance();
        if (!bar || !Tap(bar, "OnHome", "goes home to the lobby's main screen")) return FailActivities("cannot leave the list");
        StepActivities(ActivityStep::SoloButton, frame);
      });
      return;
    }
    case ActivityStep::SoloButton:
      if (!home) {
        if (late) FailActivities("the lobby's main screen did not come back");
        return;
      }
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnActivity", "presses the lobby's solo activity button"))
          return FailActivities("finds no solo activity button on the lobby");
        StepActivities(ActivityStep::SoloList, frame);
      });
      return;
    case ActivityStep::SoloList: {
      ActivityPanel* list = ShownActivityList(false);
      if (!list || list->AllActivitys.empty()) {
        if (late) FailActivities("sees no solo activity list with its tiles");
        return;
      }
      Visit(list, frame, [&] {
        if (activityEntry_ == 0) TraceActivityList(*list, "solo");
        StepActivities(ActivityStep::Tile, frame);
      });
      return;
    }
    case ActivityStep::Tile: {
      ActivityPanel* list = ShownActivityList(false);
      const std::string& wanted = activityEntries_[activityEntry_];
      if (!list) return FailActivities("the solo activity list went away");
      const auto row = std::find_if(list->AllActivitys.begin(), list->AllActivitys.end(),
                                    [&](const ActivityStaticData* r) { return r && r->ID == wanted; });
      if (row == list->AllActivitys.end()) return FailActivities("the solo activity list has no tile " + wanted);
      ActivityUIControl* tile = ShownActivityTile(*list, wanted, frame - activitiesSince_ == 1);
      if (!tile) {
        if (late) return FailActivities("the solo activity list does not show tile " + wanted);
        return;
      }
      Visit(tile, frame, [&] {
        if (!Tap(tile, "OnEnterActivity", "presses the activity tile " + wanted + " '" + (*row)->NameText() + "'"))
          return FailActivities("tile " + wanted + " has no button");
        StepActivities(ActivityStep::Window, frame);
      });
      return;
    }
    case ActivityStep::Window: {
      const std::string& wanted = activityEntries_[activityEntry_];
      if (wanted == "901") {
        ExpeditionPanel* panel = FirstShown<ExpeditionPanel>();
        const ExpeditionSceneUI* card = panel ? panel->NowSceneUI.get() : nullptr;
        if (!panel || !panel->theExpeditionData || !card || !card->SceneStaticData) {
          if (late) FailActivities("the expedition tile opened no expedition window with its stage");
          return;
        }
        Visit(panel, frame, [&] {
          activityStage_ = card->SceneStaticData->ID;
          engine::Log::Infof("[Game] expedition window shown from its tile: level {}, stage {}",
                             panel->theExpeditionData->Info.Level, activityStage_);
          if (!Tap(panel, "OnEnterScene", "enters expedition stage " + activityStage_))
            return FailActivities("cannot press the expedition's enter button");
          StepActivities(ActivityStep::Team, frame);
        });
        return;
      }
      UnlimitedTowerPanel* tower = FirstShown<UnlimitedTowerPanel>();
      if (!tower || tower->TowerStaticDataList.empty() || !tower->BattleButton ||
          !tower->BattleButton->activeInHierarchy()) {
        if (late) FailActivities("the tower tile opened no tower window with a floor to enter");
        return;
      }
      Visit(tower, frame, [&] {
        const int floor = UnlimitedTowerPanel::NextLayer();
        const auto found = std::find_if(tower->TowerStaticDataList.begin(), tower->TowerStaticDataList.end(),
                                        [floor](const SceneStaticData* s) { return s && s->Layer() == floor; });
        activityStage_ = found == tower->TowerStaticDataList.end() ? std::string() : (*found)->ID;
        engine::Log::Infof("[Game] tower window shown from its tile: {} floors, next floor {} (stage {})",
                           tower->TowerStaticDataList.size(), floor, activityStage_.empty() ? "none" : activityStage_);
        if (activityStage_.empty()) return FailActivities("the tower has no stage for its next floor");
        if (!Tap(tower, "OnEnterScene", "enters tower floor " + std::to_string(floor)))
          return FailActivities("cannot press the tower's enter button");
        StepActivities(ActivityStep::Team, frame);
      });
      return;
    }
    case ActivityStep::Team: {
      EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
      if (!team || team->EnterSceneID != activityStage_) {
        if (late) FailActivities("the team panel of stage " + activityStage_ + " did not show");
        return;
      }
      Visit(team, frame, [&] {
        engine::Log::Infof("[Game] team panel shown for stage {} from the activity tile {}", activityStage_,
                           activityEntries_[activityEntry_]);
        StepActivities(activityEntries_[activityEntry_] == kTower ? ActivityStep::Start : ActivityStep::Home, frame);
      });
      return;
    }
    case ActivityStep::Start: {
      EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
      if (!team) {
        if (late) FailActivities("the tower's team panel went away");
        return;
      }
      const long long tokens = Held(kTowerToken);
      switch (StartTeam(*team, frame, "starts tower stage " + activityStage_ + " from the team panel")) {
        case TeamStart::Waiting: return;
        case TeamStart::NoButton: return FailActivities("cannot start the tower's floor");
        case TeamStart::Started:
          towerTokens_ = tokens;
          return StepActivities(ActivityStep::Battle, frame);
      }
      return;
    }
    case ActivityStep::Battle:
    case ActivityStep::Shop:
      return TowerShop(frame, activityStep_);
    case ActivityStep::Home: {
      if (home) {
        engine::Log::Infof("[Game] back on the lobby's main screen after the activity tile {}",
                           activityEntries_[activityEntry_]);
        if (++activityEntry_ >= activityEntries_.size()) {
          StepTrials(TrialStep::SoloButton, frame);
          return StepActivities(ActivityStep::Done, frame);
        }
        return StepActivities(ActivityStep::SoloButton, frame);
      }
      LobbyToolBar* bar = LobbyToolBar::Instance();
      if (IsShown(bar)) Visit(bar, frame, [&] { Tap(bar, "OnHome", "goes home to the lobby's main screen"); });
      if (late) FailActivities("the lobby's main screen did not come back");
      return;
    }
    case ActivityStep::Done:
      return Trials(frame);
    case ActivityStep::Failed:
      return;
  }
}

HeadlessPlayer::TeamStart HeadlessPlayer::StartTeam(EnterSceneUIControl& team, int frame, const std::string& what) {
  if (PickLeader(team, frame)) return TeamStart::Waiting;
  TeamStart result = TeamStart::Waiting;
  Visit(&team, frame, [&] {
    if (TapEmptyLeader(team)) return;
    if (!Tap(&team, "OnEnterScene", what)) {
      result = TeamStart::NoButton;
      return;
    }
    // The stage is the player's own battle, not one the game led it into.
    started_ = true;
    result = TeamStart::Started;
  });
  return result;
}

void HeadlessPlayer::TowerShop(int frame, ActivityStep inStep) {
  const bool late = frame - activitiesSince_ > kAnswerFrames;
  switch (inStep) {
    case ActivityStep::Battle: {
      // The battle's end screens lead back to the lobby, whose start-up
      // reopens the tower window the player left from.
      UnlimitedTowerPanel* tower = FirstShown<UnlimitedTowerPanel>();
      if (engine::SceneManager::GetActiveScene().name() != "lobby" || (!stageLeft_ && !tower)) {
        if (frame - activitiesSince_ > kBattleFrames) FailActivities("the tower's floor did not end");
        return;
      }
      if (!tower) return;
      Visit(tower, frame, [&] {
        engine::Log::Infof("[Game] back in the tower window after stage {}: tokens '{}' held {} -> {}", activityStage_,
                           kTowerToken, towerTokens_, Held(kTowerToken));
        towerTokens_ = Held(kTowerToken);
        if (!Tap(tower, "GoToShop", "presses the tower's shop button")) return FailActivities("finds no shop button on the tower");
        StepActivities(ActivityStep::Shop, frame);
      });
      return;
    }
    case ActivityStep::Shop: {
      // The tower's button opens the hub on the standing tower's store tab
      // from either tower: its rows take the tokens both pay.
      StoreUIControl* hub = FirstShown<StoreUIControl>();
      GuildShopPanel* page = hub ? hub->GuildStorePanel.get() : nullptr;
      if (!IsShown(page)) {
        if (late) FailActivities("the tower shop did not open");
        return;
      }
      switch (BuyShopRow(*page, kTowerToken, "the tower shop", activitiesSince_, frame)) {
        case Progress::Waiting: return;
        case Progress::Failed: return FailActivities("cannot buy a row of the tower shop");
        case Progress::Done: return StepActivities(ActivityStep::Home, frame);
      }
      return;
    }
    default:
      return;
  }
}
