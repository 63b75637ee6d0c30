#pragma once

#include "DevServer.h"

#include <set>
#include <string>

namespace devserver {

// The game routes the local server answers for the main job, with the least
// state that makes the client's flows real.
void RegisterGameRoutes(DevServer& inServer);
// As above; the stage routes answer "StaticData not found" for a stage id
// not among these (all ids are taken when the set is empty).
void RegisterGameRoutes(DevServer& inServer, std::set<std::string, std::less<>> inStageIDs);

}  // namespace devserver
