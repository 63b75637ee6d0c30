#pragma once

#include "DevServer.h"

namespace devserver {

// The game routes the local server answers for the main job, with the least
// state that makes the client's flows real.
void RegisterGameRoutes(DevServer& inServer);

}  // namespace devserver
