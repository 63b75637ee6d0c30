#pragma once

#include "engine/core/Component.h"
#include "engine/runtime/Task.h"
#include "online/model/EndPointData.h"

#include <boost/describe.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SceneStaticData;
class PVENetMessageBox;

namespace GNET {
class PVELobbyControlContext;
}

// One automatic search for a co-op room of a stage, for a player who fights
// the stage again with continuous fight: it looks for an open room of the
// stage, joins the first found or creates one with auto-match on, presses
// Ready in the waiting box and, as the master, starts once the room is full
// or half the wait has passed, calling AI players to fill the seats first.
//
// One component per attempt, on an object of its own. Stopping its tasks
// (the waiting box does, when the player presses Cancel or Start or the
// battle loads) ends the attempt; the object goes with the scene. An
// attempt whose search brings no waiting box (no room server, no
// connection, a connection that closes before the room opens, or one the
// room server keeps kRoomAnswerSeconds without opening the room) searches
// again at most kMaxFailedSearches times in a row, then ends: the overlay
// hides and a box says no room could be had.
// Main thread only.
class AutoMatchControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AutoMatchControl";
  // Device seconds between two room-list queries.
  static constexpr double kQueryGapSeconds = 1.3;
  static constexpr int kMaxAIWaits = 4;
  static constexpr int kMaxFailedSearches = 3;
  // Unscaled seconds an open connection may go without its room opening;
  // as long as the connecting overlay waits before it hides itself.
  static constexpr float kRoomAnswerSeconds = 30;

  // This player's place, by account id as text, among the players of the
  // last co-op room battle; -1 when not among them. The co-op policy writes
  // it when a room battle starts.
  static inline int LastNetPlayerIndex = 0;

  std::shared_ptr<GNET::PVELobbyControlContext> PVELobbyControlContext;

  // The attempt's context has a waiting box and it is active.
  bool IsWaitingRoom() const;

  // After a co-op stage entered with continuous fight: offers the next
  // fight and, on yes, starts an attempt for the stage.
  static void ProcessNetContinueAutoMatch();
  // The stage's entry checks, then a new attempt; none when they fail.
  static void StartAutoMatch(const ::SceneStaticData* inScene);

  engine::Task ProcessMatchRoom(const ::SceneStaticData* inScene);
  engine::Task QueryRooms(const ::SceneStaticData* inScene,
                          std::shared_ptr<GNET::MatchRoom::RoomDBInfoContainer> ioRooms);
  // Each sets *outConnected to whether a room connection opened.
  engine::Task ProcessJoinRoom(const ::SceneStaticData* inScene, std::string inRoomID,
                               std::shared_ptr<bool> outConnected);
  engine::Task ProcessCreateRoom(const ::SceneStaticData* inScene, std::shared_ptr<bool> outConnected);

 private:
  ::PVENetMessageBox* Box() const;
  // Shared by join and create: the endpoint's answer, then the connection,
  // then the waiting box (or the room connection going).
  engine::Task ConnectAndWait(std::shared_ptr<bool> inAnswered,
                              std::shared_ptr<std::optional<GNET::MatchRoom::EndPointData>> inEndPoint,
                              std::string inJoinRoomID, std::string inCreateSceneID,
                              std::shared_ptr<bool> outConnected);
  // Why the matchmaking or the room server refused the last search's room;
  // empty when it did not.
  std::string TakeRefusal();

  std::string refusal_;
};
BOOST_DESCRIBE_STRUCT(AutoMatchControl, (engine::Behaviour), ())
