#include "GameRoutes.h"

namespace devserver {

void RegisterGameRoutes(DevServer& inServer) {
  // The client's start-up progress report; nothing to answer but "received".
  inServer.On("AccountHandler.LoginLog", [](const ReceivedRequest&) { return Reply::Ok(); });
}

}  // namespace devserver
