#include "app/headless/HeadlessPlayer.h"
#include "app/headless/HeadlessPlayerShown.h"
#include "app/headless/HeadlessPlayerTiles.h"

#include "app/GameControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/screens/stage/EnterSceneUIControl.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "events/activities/ExpeditionBattleControl.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityPanel.h"
#include "events/screens/activities/ExpeditionPanel.h"
#include "events/screens/activities/ExpeditionResultPanel.h"
#include "guild/screens/GuildShopPanel.h"
#include "items/model/ItemData.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "online/screens/rooms/ActivityUIControl.h"
#include "startup/model/AccountData.h"
#include "store/screens/StoreUIControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

using headless_player::FirstShown;
using headless_player::IsShown;
using headless_player::ShownLobby;
using headless_player::ListedRow;
using headless_player::ShownActivityList;
using headless_player::ShownActivityTile;
using headless_player::TraceActivityList;

namespace {

// Frames a window may take to come, and the battle to end.
constexpr int kAnswerFrames = 600;
constexpr int kBattleFrames = 4000;

// The badges the expedition's won levels pay and its shop takes.
constexpr std::string_view kBadge = "404";

std::string Side(const std::vector<engine::Ref<CharacterControl>>& inSide) { return fmt::format("{}", inSide.size()); }

}  // namespace

void HeadlessPlayer::Expedition(int frame) {
  if (ExpeditionDone() || !StoreDone() || !LobbyStepsDone()) return;
  if (GameControl::IsNotInit_ForBot()) return;
  const std::string scene = engine::SceneManager::GetActiveScene().name();
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    expedition_ = ExpeditionStep::Done;
    // The shops round buys with what the won level pays.
    if (shops_) shopStep_ = ShopStep::Failed;
  };
  switch (expedition_) {
    case ExpeditionStep::NotYet: {
      LobbyMainUIControl* lobby = ShownLobby();
      if (!lobby) return;
      Visit(lobby, frame, [&] {
        if (!Tap(lobby, "OnActivity", "presses the lobby's solo activity button"))
          return fail("finds no solo activity button on the lobby");
        expeditionSince_ = frame;
        expedition_ = ExpeditionStep::SoloList;
      });
      return;
    }
    case ExpeditionStep::SoloList: {
      ActivityPanel* list = ShownActivityList(false);
      if (!list || list->AllActivitys.empty()) {
        if (frame - expeditionSince_ > kAnswerFrames) fail("sees no solo activity list with its tiles");
        return;
      }
      Visit(list, frame, [&] {
        TraceActivityList(*list, "solo");
        expeditionSince_ = frame;
        expedition_ = ExpeditionStep::Tile;
      });
      return;
    }
    case ExpeditionStep::Tile: {
      ActivityPanel* list = ShownActivityList(false);
      const ActivityStaticData* row = ActivityStaticData::ExpeditionActivityStaticData.get();
      if (!list || !row || !ListedRow(*list, row->ID))
        return fail("the solo activity list has no expedition tile");
      ActivityUIControl* tile = ShownActivityTile(*list, row->ID, frame - expeditionSince_ == 1);
      if (!tile) {
        if (frame - expeditionSince_ > kAnswerFrames) fail("the solo activity list does not show the expedition's tile");
        return;
      }
      Visit(tile, frame, [&] {
        if (!Tap(tile, "OnEnterActivity",
                 "opens the expedition window through its activity tile " + row->ID + " '" + row->NameText() + "'"))
          return fail("the expedition's tile has no button");
        expeditionSince_ = frame;
        expedition_ = ExpeditionStep::Window;
      });
      return;
    }
    case ExpeditionStep::Window: {
      ExpeditionPanel* panel = FirstShown<ExpeditionPanel>();
      const ExpeditionSceneUI* card = panel ? panel->NowSceneUI.get() : nullptr;
      if (!panel || !panel->theExpeditionData || !card || !card->SceneStaticData) {
        if (frame - expeditionSince_ > kAnswerFrames) fail("the expedition window did not show its stage");
        return;
      }
      Visit(panel, frame, [&] {
        const std::string enemy = card->AccountData && card->AccountData->Info ? card->AccountData->Info->Name : "none";
        engine::Log::Infof("[Game] expedition window shown: level {}, stage {} against {} ({} heroes)",
                           panel->theExpeditionData->Info.Level, card->SceneStaticData->ID, enemy,
                           card->AccountData ? card->AccountData->RoleMap.size() : 0);
        expeditionStage_ = card->SceneStaticData->ID;
        if (!Tap(panel, "OnEnterScene", "enters expedition stage " + expeditionStage_))
          return fail("cannot press the expedition's enter button");
        expeditionSince_ = frame;
        expedition_ = ExpeditionStep::Team;
      });
      return;
    }
    case ExpeditionStep::Team: {
      EnterSceneUIControl* team = FirstShown<EnterSceneUIControl>();
      if (!team || team->EnterSceneID != expeditionStage_) {
        if (frame - expeditionSince_ > kAnswerFrames) fail("the expedition's team panel did not show");
        return;
      }
      Visit(team, frame, [&] {
        if (!Tap(team, "OnEnterScene", "starts expedition stage " + expeditionStage_ + " with the saved team"))
          return fail("cannot start the expedition stage");
        // The battle is the player's own, not one the game led it into.
        started_ = true;
        expeditionSince_ = frame;
        expedition_ = ExpeditionStep::Battle;
      });
      return;
    }
    case ExpeditionStep::Battle:
    case ExpeditionStep::Result: {
      if (ExpeditionResultPanel* result = FirstShown<ExpeditionResultPanel>()) {
        Visit(result, frame, [&] {
          const ExpeditionBattleControl* control = result->ExpeditionBattleControl.get();
          engine::Log::Infof("[Game] expedition result window: {}, {} players, {} opponents, {} items",
                             result->IsWin ? "won" : "lost", control ? Side(control->Players) : "?",
                             control ? Side(control->Enemys) : "?", result->ResultData.ItemList.size());
          if (!Tap(result, "OnOK", "leaves the expedition result for the lobby"))
            return fail("cannot close the expedition result");
          expeditionSince_ = frame;
          expedition_ = ExpeditionStep::Lobby;
        });
        return;
      }
      if (BattleStageControl::Instance()) expedition_ = ExpeditionStep::Result;
      if (frame - expeditionSince_ > kBattleFrames) fail("the expedition battle did not end");
      return;
    }
    case ExpeditionStep::Lobby: {
      LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
      if (scene == "lobby" && lobby && lobby->IsStartLobbyDone()) {
        // The lobby's start-up reopens the list and the window the player
        // left from: the player goes home to the main screen.
        ExpeditionPanel* window = FirstShown<ExpeditionPanel>();
        if (shops_ && !expeditionShopped_ && window) {
          Visit(window, frame, [&] {
            engine::Log::Infof("[Game] back in the expedition window: badges '{}' held {}", kBadge, Holding(kBadge));
            if (!Tap(window, "OnStore", "presses the expedition window's shop button"))
              return fail("finds no shop button on the expedition window");
            expeditionSince_ = frame;
            expedition_ = ExpeditionStep::Shop;
          });
          return;
        }
        if (!IsShown(lobby)) {
          LobbyToolBar* bar = LobbyToolBar::Instance();
          if (IsShown(bar)) Visit(bar, frame, [&] { Tap(bar, "OnHome", "goes home to the lobby's main screen"); });
        } else {
          engine::Log::Info("[Game] back in the lobby after the expedition");
          expedition_ = ExpeditionStep::Done;
          return;
        }
      }
      if (frame - expeditionSince_ > kAnswerFrames * 2) fail("the lobby did not come back after the expedition");
      return;
    }
    case ExpeditionStep::Shop: {
      StoreUIControl* hub = FirstShown<StoreUIControl>();
      GuildShopPanel* page = hub ? hub->GuildStorePanel.get() : nullptr;
      if (!IsShown(page)) {
        if (frame - expeditionSince_ > kAnswerFrames) fail("the expedition shop did not open");
        return;
      }
      switch (BuyShopRow(*page, kBadge, "the expedition shop", expeditionSince_, frame)) {
        case Progress::Waiting:
          return;
        case Progress::Failed:
          return fail("cannot buy a row of the expedition shop");
        case Progress::Done:
          expeditionShopped_ = true;
          expeditionSince_ = frame;
          expedition_ = ExpeditionStep::Lobby;
          return;
      }
      return;
    }
    case ExpeditionStep::Done:
      return;
  }
}
