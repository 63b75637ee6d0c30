#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "foundation/core/StaticDataTable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct QuestStaticData;

// A row of "StaticData/GuildActivityQuest": one guild activity quest,
// keyed by ID (a later row replaces an earlier one). The goal, texts and
// rewards are on the quest table's row QuestID.
struct GuildActivityQuestStaticData : StaticDataTable<GuildActivityQuestStaticData, int32_t> {
  enum class eGuildActivityQuestType : int32_t { Member = 0, Guild = 1 };

  int32_t ID = 0;
  std::string Name;
  int32_t QuestID = 0;
  int32_t Level = 0;
  // An eGuildActivityQuestType.
  int32_t Type = 0;
  // The member-quest draw's weight.
  float Weight = 0.0f;
  int32_t Score = 0;
  int32_t GuildScore = 0;
  // Empty, or the number of the feature bit the row needs.
  std::string VersionControl;

  static constexpr auto KeyField = &GuildActivityQuestStaticData::ID;

  // Whether the account's feature bits (Base64 text) let the row be used.
  bool IsVersionActive(std::string_view inVersionInfo) const;
  // The usable rows of the type, in table order.
  static std::vector<const GuildActivityQuestStaticData*> GetStaticDataListByType(eGuildActivityQuestType inType,
                                                                                  std::string_view inVersionInfo);
  // One usable member quest drawn by weight, or null.
  static const GuildActivityQuestStaticData* GetNewQuest(std::string_view inVersionInfo);
  // The quest table's row when it is a guild activity quest (MainType 3),
  // else the empty quest row.
  const ::QuestStaticData& QuestStaticData() const;
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestStaticData, (),
                      (ID, Name, QuestID, Level, Type, Weight, Score, GuildScore, VersionControl))

// A row of "StaticData/GuildActivityQuestReward": the reward of a rank band
// Rank..RankEnd of the member ranking (Type 0) or the world ranking (1).
struct GuildActivityQuestRewardStaticData {
  enum class eGuildActivityQuestType : int32_t { Member = 0, Guild = 1 };

  int32_t Rank = 0;
  int32_t RankEnd = 0;
  int32_t Type = 0;
  std::string ItemID_1;
  int32_t Count_1 = 0;
  std::string ItemID_2;
  int32_t Count_2 = 0;
  std::string ItemID_3;
  int32_t Count_3 = 0;
  std::string ItemID_4;
  int32_t Count_4 = 0;
  std::string ItemID_5;
  int32_t Count_5 = 0;
  std::string RankString;

  // By Rank, in table order; the first row of a Rank wins.
  static inline StaticDataMap<int32_t, GuildActivityQuestRewardStaticData> s_GuildStaticDataMap;
  static inline StaticDataMap<int32_t, GuildActivityQuestRewardStaticData> s_WorldStaticDataMap;

  // Without force a loaded table is kept; rows of other types are dropped.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData();
  // The first row whose band holds the rank; an empty row when none does.
  static const GuildActivityQuestRewardStaticData& GetStaticData(eGuildActivityQuestType inType, int32_t inRank);

  bool IsInRank(int32_t inRank) const { return Rank <= inRank && inRank <= RankEnd; }
  // Item id to count over the five slots; empty ids and zero counts are
  // skipped, a repeated id adds up.
  InsertionOrderedMap<int32_t> RewardMap() const;
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestRewardStaticData, (),
                      (Rank, RankEnd, Type, ItemID_1, Count_1, ItemID_2, Count_2, ItemID_3, Count_3, ItemID_4, Count_4,
                       ItemID_5, Count_5, RankString))
