#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "net/WWWError.h"
#include "online/model/EndPointData.h"
#include "online/pvp/PVPRoomLayer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The matching of a room-matched PVP window: a match request names a room
// server and a room (an empty id: create one for the stage), the room
// connection opens with the window's lobby context, the room is created or
// joined under the cancelable waiting box, and once this client sits in the
// room the window's AI phase runs. The room itself is started from the
// player-list changes (StartWhenFull), not from the task.
//
// A failure (no answer, a failed connection, the connection closing while
// waiting, a cancelled box) hides the box and the overlay and stops every
// task of the window. A matching started by the button then shows
// "UI_Room_Disconnect"; one started to fight on tries again, kMaxRetries
// times at most, each after kRetryDelaySeconds of real time (so a room
// server that is down is not hammered every frame), and then shows the
// same box. When the game server itself refused the match (an error answer:
// no ticket, no attempt left) the box says so ("UI_Room_MatchRefused")
// instead, as no room connection was ever lost.
//
// Owned by its window; its tasks run on the window and stop with it. Main
// thread only.
class PVPMatcher {
 public:
  using EndPointData = GNET::MatchRoom::EndPointData;
  using MatchReply = std::function<void(const WWWError* inError, const EndPointData* inReply)>;

  static constexpr int kMaxRetries = 5;
  static constexpr float kRetryDelaySeconds = 3;
  static constexpr std::string_view WaitTitleKey = "UI_Activity_PVP1V1WaitTitle";
  static constexpr std::string_view DisconnectKey = "UI_Room_Disconnect";
  static constexpr std::string_view RefusedKey = "UI_Room_MatchRefused";

  // The window whose tasks these are.
  engine::Ref<engine::Behaviour> Owner;
  // Sends the mode's match request.
  std::function<void(MatchReply)> SendMatch;
  // The stage a new room is created for.
  std::string SceneID;
  // Runs once this client is in the room (after the random wait is the
  // window's business).
  std::function<engine::Task()> InRoom;
  // Whether the task may go on (the entry ticket is still held); checked at
  // its start.
  std::function<bool()> CanMatch;
  // The player-list changes of the room, passed on by the lobby context.
  std::function<void()> OnRefreshList;

  // The endpoint of the last match answer; none while asking.
  std::optional<EndPointData> EndPoint;
  // Retries made since the last matching started by the button.
  int Retries = 0;

  // Starts a matching task on the owner.
  void Start(bool isRetry);
  engine::Task ProcessMatch(bool isRetry, float inDelaySeconds);
  // isRefused: the game server refused the match request.
  void ProcessDisconnect(bool isRetry, bool isRefused = false);
  // An error the game server answered, not a failure on the way.
  static bool IsRefusal(const WWWError* inError);
  // Starts the room when it holds the players of its stage and this client
  // is its master; true when it did.
  static bool StartWhenFull();
  // Hides the waiting box without running its cancel action.
  static void HideWaitingBox();

  std::shared_ptr<PVPLobbyContext> Context;
};
