#include "RoomRoutes.h"

#include <string>

namespace devserver {

namespace {

boost::json::object EndPoint(std::string inRoomID, int inPort) {
  return {{"ID", std::move(inRoomID)}, {"IP", "127.0.0.1"}, {"Port", inPort}, {"Domain", ""}};
}

}  // namespace

void RegisterRoomRoutes(DevServer& inServer, RoomEndpoint inRoomServer) {
  const int port = inRoomServer.port;
  inServer.On("MatchRoomHandler.GetServerIP",
              [port](const ReceivedRequest&) { return Reply::Json(EndPoint("", port)); });
  auto hasRoom = std::move(inRoomServer.hasRoom);
  inServer.On("MatchRoomHandler.GetRoomServerIP", [port, hasRoom](const ReceivedRequest& request) {
    std::string roomID;
    if (auto it = request.data.find("RoomID"); it != request.data.end()) {
      if (const boost::json::string* text = it->value().if_string())
        roomID = std::string(*text);
      else if (it->value().is_int64())
        roomID = std::to_string(it->value().get_int64());
    }
    if (roomID.empty() || !hasRoom || !hasRoom(roomID)) return Reply::Error("RoomNotFoundError", "no such room");
    return Reply::Json(EndPoint(roomID, port));
  });
}

}  // namespace devserver
