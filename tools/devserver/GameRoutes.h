#pragma once

#include "DevServer.h"
#include "SocialRoutes.h"
#include "StoreRoutes.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace devserver {

// The game routes the local server answers for the main job, with the least
// state that makes the client's flows real.
void RegisterGameRoutes(DevServer& inServer);
// As above; the stage routes answer "StaticData not found" for a stage id
// not among these (all ids are taken when the set is empty).
void RegisterGameRoutes(DevServer& inServer, std::set<std::string, std::less<>> inStageIDs);

// One item of a stage's first-clear reward; item "1" is the coins.
struct StageReward {
  std::string itemID;
  std::int64_t count = 0;
};
using FirstClearRewards = std::map<std::string, std::vector<StageReward>, std::less<>>;
// As above; the first clear of a stage with an entry here grants those items
// and coins in place of the plain first-clear chest.
void RegisterGameRoutes(DevServer& inServer, std::set<std::string, std::less<>> inStageIDs,
                        FirstClearRewards inFirstClearRewards);
// As above, with the stores of the content (StoreRoutes.h): the store
// routes and what the login answer carries of them; and the friend, chat and
// mail routes (SocialRoutes.h) with the content's mail types, chat ban rule
// and word list.
void RegisterGameRoutes(DevServer& inServer, std::set<std::string, std::less<>> inStageIDs,
                        FirstClearRewards inFirstClearRewards, StoreContent inStores, SocialContent inSocial = {});
// The first-clear rewards of the content's stages: the stage table's
// FirstPassDropID and the item rows of that drop in the drop table, each at
// its least count (the dev server rolls no dice). Stages without a drop, or
// whose drop has no item rows, have no entry; none without content.
FirstClearRewards ReadFirstClearRewards(const std::filesystem::path& inContent);

}  // namespace devserver
