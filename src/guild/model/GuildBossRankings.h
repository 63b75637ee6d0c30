#pragma once

#include "online/model/RankData.h"

#include <boost/describe.hpp>

#include <vector>

namespace Guild::GuildBoss {

// The damage ranking of one boss stage; the manager keeps none.
struct GuildBossRankings {
  std::vector<RankData> Guilds;
};
BOOST_DESCRIBE_STRUCT(GuildBossRankings, (), (Guilds))

}  // namespace Guild::GuildBoss
