#pragma once

#include "guild/model/GuildActivityQuestData.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <vector>

// The answer to taking and to resolving a guild activity quest.
struct GuildActivityQuestResult {
  std::optional<GuildActivityQuest_GuildInfo> GInfo;
  std::optional<GuildActivityQuest_MemberInfo> MInfo;
  // The items paid.
  std::vector<ItemData> Items;
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestResult, (), (GInfo, MInfo, Items))

// The members of the own guild by score.
struct GuildActivityQuestMemberRankData {
  std::vector<GuildActivityQuest_MemberInfo> List;

  // 1 plus the members with a strictly higher score: equal scores share.
  int32_t RankOf(int32_t inScore) const;
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestMemberRankData, (), (List))

// The world ranking of guilds, in the server's order.
struct GuildActivityQuestGuildRankData {
  std::vector<GuildActivityQuest_GuildInfo> List;
  // The own guild's place as the server counts it.
  int32_t MyRank = 0;

  // 1 plus the listed guilds with a strictly higher score.
  int32_t RankOf(int32_t inScore) const;
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestGuildRankData, (), (List, MyRank))
