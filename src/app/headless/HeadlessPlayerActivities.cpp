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
#include "foundation/ui/CenterScrollRect.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <algorithm>
#include <string>

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::ShownLobby;
using headless_player::ShownActivityList;
using headless_player::ShownActivityTile;
using headless_player::TraceActivityList;

namespace {

// Frames a list or window may take to load and its queries to answer.
constexpr int kAnswerFrames = 600;

}  // namespace

void HeadlessPlayer::Activities(int frame) {
  if (!activities_ || ActivitiesDone() || ActivitiesFailed()) return;
  if (!LobbyStepsDone() || !StoreDone() || !ExpeditionDone() || GameControl::IsNotInit_ForBot()) return;
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    activityStep_ = ActivityStep::Failed;
  };
  auto next = [&](ActivityStep inStep) {
    activitiesSince_ = frame;
    activityStep_ = inStep;
  };
  const bool late = frame - activitiesSince_ > kAnswerFrames;
  LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
  const bool home = ShownLobby() != nullptr;
  switch (activityStep_) {
    case ActivityStep::NotYet:
      if (!home) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnNetRoomPanel", "presses the lobby's online activity button"))
          return fail("finds no online activity button on the lobby");
        next(ActivityStep::OnlineList);
      });
      return;
    case ActivityStep::OnlineList: {
      ActivityPanel* list = ShownActivityList(true);
      if (!list || list->AllActivitys.empty()) {
        if (late) fail("sees no online activity list with its tiles");
        return;
      }
      Visit(list, frame, [&] {
        TraceActivityList(*list, "online");
        LobbyToolBar* bar = LobbyToolBar::Instance();
        if (!bar || !Tap(bar, "OnHome", "goes home to the lobby's main screen")) return fail("cannot leave the list");
        next(ActivityStep::SoloButton);
      });
      return;
    }
    case ActivityStep::SoloButton:
      if (!home) {
        if (late) fail("the lobby's main screen did not come back");
        return;
      }
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnActivity", "presses the lobby's solo activity button"))
          return fail("finds no solo activity button on the lobby");
        next(ActivityStep::SoloList);
      });
      return;
    case ActivityStep::SoloList: {
      ActivityPanel* list = ShownActivityList(false);
      if (!list || list->AllActivitys.empty()) {
        if (late) fail("sees no solo activity list with its tiles");
        return;
      }
      Visit(list, frame, [&] {
        if (activityEntry_ == 0) TraceActivityList(*list, "solo");
        next(ActivityStep::Tile);
      });
      return;
    }
    case ActivityStep::Tile: {
      ActivityPanel* list = ShownActivityList(false);
      const std::string& wanted = activityEntries_[activityEntry_];
      if (!list) return fail("the solo activity list went away");
      const auto row = std::find_if(list->AllActivitys.begin(), list->AllActivitys.end(),
                                    [&](const ActivityStaticData* r) { return r && r->ID == wanted; });
      if (row == list->AllActivitys.end()) return fail("the solo activity list has no tile " + wanted);
      ActivityUIControl* tile = ShownActivityTile(*list, wanted, frame - activitiesSince_ == 1);
      if (!tile) {
        if (late) return fail("the solo activity list does not show tile " + wanted);
        return;
      }
      Visit(tile, frame, [&] {
        if (!Tap(tile, "OnEnterActivity", "presses the activity tile " + wanted + " '" + (*row)->NameText() + "'"))
          return fail("tile " + wanted + " has no button");
        next(ActivityStep::Window);
      });
      return;
    }
    case ActivityStep::Window: {
      const std::string& wanted = activityEntries_[activityEntry_];
      if (wanted == "901") {
        ExpeditionPanel* panel = FirstShown<ExpeditionPanel>();
        const ExpeditionSceneUI* card = panel ? panel->NowSceneUI.get() : nullptr;
        if (!panel || !panel->theExpeditionData || !card || !card->SceneStaticData) {
          if (late) fail("the expedition tile opened no expedition window with its stage");
          return;
        }
        Visit(panel, frame, [&] {
          activityStage_ = card->SceneStaticData->ID;
          engine::Log::Infof("[Game] expedition window shown from its tile: level {}, stage {}",
                             panel->theExpeditionData->Info.Level, activityStage_);
          if (!Tap(panel, "OnEnterScene", "enters expedition stage " + activityStage_))
            return fail("cannot press the expedition's enter button");
          next(ActivityStep::Team);
        });
        return;
      }
      UnlimitedTowerPanel* tower = FirstShown<UnlimitedTowerPanel>();
      if (!tower || tower->TowerStaticDataList.empty() || !tower->BattleButton ||
          !tower->BattleButton->activeInHierarchy()) {
        if (late) fail("the tower tile opened no tower window with a floor to enter");
        return;
      }
      Visit(tower, frame, [&] {
        const int floor = UnlimitedTowerPanel::NextLayer();
        const auto found = std::find_if(tower->TowerStaticDataList.begin(), tower->TowerStaticDataList.end(),
                                        [floor](const SceneStaticData* s) { return s && s->Layer() == floor; });
        activityStage_ = found == tower->TowerStaticDataList.end() ? std::string() : (*found)->ID;
        engine::Log::Infof("[Game] tower window shown from its tile: {} floors, next floor {} (stage {})",
                           tower->TowerStaticDataList.size(), floor, activityStage_.empty() ? "none" : activityStage_);
        if (activityStage_.empty()) return fail("the tower has no stage for its next floor");
        if (!Tap(tower, "OnEnterScene", "enters tower floor " + std::to_string(floor)))
          return fail("cannot press the tower's enter button");
        next(ActivityStep::Team);
      });
      return;
    }
    case ActivityStep::Team: {
      EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
      if (!team || team->EnterSceneID != activityStage_) {
        if (late) fail("the team panel of stage " + activityStage_ + " did not show");
        return;
      }
      Visit(team, frame, [&] {
        engine::Log::Infof("[Game] team panel shown for stage {} from the activity tile {}", activityStage_,
                           activityEntries_[activityEntry_]);
        next(ActivityStep::Home);
      });
      return;
    }
    case ActivityStep::Home: {
      if (home) {
        engine::Log::Infof("[Game] back on the lobby's main screen after the activity tile {}",
                           activityEntries_[activityEntry_]);
        if (++activityEntry_ >= activityEntries_.size()) return next(ActivityStep::Done);
        return next(ActivityStep::SoloButton);
      }
      LobbyToolBar* bar = LobbyToolBar::Instance();
      if (IsShown(bar)) Visit(bar, frame, [&] { Tap(bar, "OnHome", "goes home to the lobby's main screen"); });
      if (late) fail("the lobby's main screen did not come back");
      return;
    }
    case ActivityStep::Done:
    case ActivityStep::Failed:
      return;
  }
}
