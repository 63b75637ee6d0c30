#pragma once

#include "DevServer.h"

#include <functional>
#include <string_view>

namespace devserver {

// Where the dev server's matchmaking sends the client: the room server it
// runs beside the game routes.
struct RoomEndpoint {
  int port = 0;
  // Whether the room server holds a room of that id; called on the dev
  // server's threads.
  std::function<bool(std::string_view inRoomID)> hasRoom;
};

// "MatchRoomHandler.GetServerIP" names the room server for a new room (an
// empty "ID"); "MatchRoomHandler.GetRoomServerIP" names it with the "RoomID"
// asked for, or answers "RoomNotFoundError" when it holds no such room.
void RegisterRoomRoutes(DevServer& inServer, RoomEndpoint inRoomServer);

}  // namespace devserver
