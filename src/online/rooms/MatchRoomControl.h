#pragma once

#include "net/WWWError.h"
#include "online/model/EndPointData.h"

#include <functional>
#include <memory>
#include <string>

struct SceneStaticData;

namespace GNET {
class ILobbyControlContext;
}

namespace GNET::MatchRoom {

// The two ways into a co-op room: create one for a scene, or join one by
// id. Each ends any earlier room connection object, asks matchmaking for the
// room server, makes a fresh room connection object, connects with a co-op
// lobby context and sends the create or join, which the room server must
// answer within RoomAttemptWatch::AnswerSeconds. A failure ends with one
// box saying what went wrong. Main thread only.
class MatchRoomControl {
 public:
  static void ProcessJoinRoom(const std::string& inRoomID);
  static void ProcessCreateRoom(const ::SceneStaticData* inNowScene, bool isAutoMatch);

  // The shared step after matchmaking: a new room connection object from
  // its template, holding the context, connected to the endpoint's server;
  // inConnected gets whether the connection opened. False (nothing made)
  // when the template cannot be had.
  static bool Connect(const EndPointData& inEndPoint, std::shared_ptr<ILobbyControlContext> inContext,
                      std::function<void(bool)> inConnected);
};

}  // namespace GNET::MatchRoom
