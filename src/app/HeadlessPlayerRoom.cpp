#include "app/HeadlessPlayer.h"
#include "app/HeadlessPlayerShown.h"

#include "app/GameControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenes/SceneManager.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "net/ConnectionUI.h"
#include "online/rooms/AutoMatchControl.h"
#include "online/rooms/LobbyControl.h"
#include "online/rooms/MatchRoomControl.h"
#include "online/rooms/PVENetMessageBox.h"
#include "online/rooms/RoomNetworkManager.h"
#include "online/rooms/sync/RoomControl.h"
#include "tables/catalogue/SceneStaticData.h"

#include <fmt/format.h>

using headless_player::FirstShown;
using headless_player::IsShown;

namespace {

// Frames a step of the room round may take before the player gives up on
// it: the room's box after the way in, the others to join and ready up,
// the battle's load after the start. The matcher's own search (several
// queries, up to four tries of 30 s each) fits in the first.
constexpr int kRoomStepFrames = 5400;

const char* WayName(HeadlessPlayer::RoomWay inWay) {
  return inWay == HeadlessPlayer::RoomWay::Create ? "create" : "match";
}

// The box's rows as the player reads them: name, then master, ready and AI
// marks.
std::string Rows(const PVENetMessageBox& inBox) {
  std::string rows;
  for (const engine::Ref<NetPlayerItem>& row : inBox.NetPlayerItems) {
    if (!row) continue;
    const GNET::NetPlayerInfo& player = row->NetPlayerInfo();
    std::string marks;
    if (player.IsMaster) marks += "master";
    if (player.IsReady) marks += marks.empty() ? "ready" : ", ready";
    if (player.IsAI) marks += marks.empty() ? "AI" : ", AI";
    rows += fmt::format("{}'{}'{}", rows.empty() ? "" : ", ", player.Name, marks.empty() ? "" : " (" + marks + ")");
  }
  return rows.empty() ? std::string("nobody") : rows;
}

// A matcher of this scene still at work.
bool Matching() {
  for (const AutoMatchControl* matcher : engine::GameObject::FindObjectsOfType<AutoMatchControl>())
    if (matcher->RunningTaskCount() > 0) return true;
  return false;
}

GNET::LobbyControl* RoomLobby() {
  RoomNetworkManager* room = RoomNetworkManager::Instance();
  return room ? room->LobbyControl.get() : nullptr;
}

}  // namespace

void HeadlessPlayer::Room(int frame) {
  if (roomStage_.empty() || room_ == RoomStep::Done || room_ == RoomStep::Failed) return;
  auto fail = [&](const std::string& why) {
    engine::Log::Error("[Player] " + why);
    room_ = RoomStep::Failed;
  };
  auto next = [&](RoomStep inStep) {
    room_ = inStep;
    roomSince_ = frame;
  };

  // The room's battle: its level set up and taken by the room's
  // synchroniser (which hooks the level's monster births).
  BattleStageControl* battle = BattleStageControl::Instance();
  ::RoomControl* synchroniser = RoomNetworkManager::GetRoomControl();
  const StageControl* stages = StageControl::Current();
  if (room_ != RoomStep::NotYet && battle && battle->LevelDesignControl && battle->MonsterBornCallback &&
      synchroniser && stages && stages->CurrentLevelInfo && stages->CurrentLevelInfo->SceneStaticID == roomStage_) {
    engine::Log::Infof("[Game] room battle loaded: stage {}, level {}, room {}, {} players, {} policy", roomStage_,
                       battle->LevelDesignControl->gameObject()->name(), synchroniser->RoomInfo.ID,
                       synchroniser->NetPlayerInfoMap ? synchroniser->NetPlayerInfoMap->size() : 0,
                       synchroniser->BattlePolicy ? "with its" : "without a");
    next(RoomStep::Done);
    return;
  }
  if (room_ != RoomStep::NotYet && frame - roomSince_ > kRoomStepFrames)
    return fail(fmt::format("the co-op room of stage {} got no further in {} frames", roomStage_, kRoomStepFrames));

  PVENetMessageBox* box = FirstShown<PVENetMessageBox>();
  switch (room_) {
    case RoomStep::NotYet: {
      // Once the rest of the road is done, from the lobby's main screen.
      if (!LobbyStepsDone()) return;
      if (engine::SceneManager::GetActiveScene().name() != "lobby" || GameControl::IsNotInit_ForBot()) return;
      LobbyMainUIControl* lobby = LobbyMainUIControl::Instance();
      if (!lobby || !lobby->IsStartLobbyDone() || !IsShown(lobby)) return;
      Visit(lobby, frame, [&] {
        const SceneStaticData* stage = SceneStaticData::GetStaticData(roomStage_);
        if (!stage || !stage->IsPVE()) return fail("there is no co-op stage '" + roomStage_ + "' to find a room for");
        if (roomWay_ == RoomWay::Create) {
          engine::Log::Infof("[Player] creates a co-op room of stage {} with auto-match on", roomStage_);
          GNET::MatchRoom::MatchRoomControl::ProcessCreateRoom(stage, true);
        } else {
          engine::Log::Infof("[Player] starts the automatic match for stage {}", roomStage_);
          AutoMatchControl::StartAutoMatch(stage);
        }
        next(RoomStep::Entering);
      });
      return;
    }
    case RoomStep::Entering: {
      if (box && RoomLobby() && RoomLobby()->RoomInfo) {
        engine::Log::Infof("[Game] room {} of stage {} shown ({}), the player {} its master", RoomLobby()->RoomInfo->ID,
                           roomStage_, WayName(roomWay_), RoomLobby()->IsRoomMaster ? "is" : "is not");
        roomTraced_.clear();
        next(RoomStep::Gathering);
        return;
      }
      // Give the way in its moment; then it has ended without a room when
      // nothing is left at work on it.
      if (frame - roomSince_ < 4 * kDelayFrames) return;
      const bool working = roomWay_ == RoomWay::Match ? Matching() : ConnectionUI::IsShow() || RoomNetworkManager::Instance();
      if (!working) fail("no co-op room of stage " + roomStage_ + " could be had (" + WayName(roomWay_) + ")");
      return;
    }
    case RoomStep::Gathering: {
      GNET::LobbyControl* lobby = RoomLobby();
      if (!box || !lobby) {
        // The start hides the box and hands the room to its synchroniser.
        if (synchroniser) {
          engine::Log::Info("[Game] the room starts; its battle loads");
          next(RoomStep::Starting);
        } else if (roomWay_ == RoomWay::Match && Matching()) {
          engine::Log::Info("[Game] the room was lost; the matcher searches again");
          next(RoomStep::Entering);
        } else {
          fail("the co-op room of stage " + roomStage_ + " was lost");
        }
        return;
      }
      const std::string rows = Rows(*box);
      if (rows != roomTraced_) engine::Log::Infof("[Game] room box lists {}", rows);
      roomTraced_ = rows;
      if (box->ReadyButton && box->ReadyButton->activeInHierarchy()) {
        Visit(box->ReadyButton->transform(), frame, [&] { Tap(box, "OnReady", "presses Ready"); });
        return;
      }
      // The master starts once somebody else is in and everyone is ready.
      if (lobby->IsRoomMaster && box->NetPlayerItems.size() >= 2 && box->StartGameButton &&
          box->StartGameButton->activeInHierarchy())
        Visit(box->StartGameButton->transform(), frame, [&] {
          if (Tap(box, "OnStartGame", fmt::format("starts the room with {} players", box->NetPlayerItems.size())))
            next(RoomStep::Starting);
        });
      return;
    }
    case RoomStep::Starting:
      // A start that never comes back leaves the box up, or the room gone.
      if (!synchroniser && !RoomLobby()) fail("the co-op room of stage " + roomStage_ + " went before its battle");
      return;
    case RoomStep::Done:
    case RoomStep::Failed:
      return;
  }
}
