#pragma once

#include "foundation/core/DateTime.h"
#include "quests/model/QuestData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct GuildActivityQuestStaticData;
struct QuestStaticData;

// One guild activity quest slot: the quest row it names and the progress
// record of that row's quest.
struct GuildActivityQuestData {
  int32_t StaticID = 0;
  // Until then the slot waits and its quest is not shown.
  DateTime CDTime;
  std::optional<::QuestData> QuestData;

  GuildActivityQuestData() = default;
  // A slot of that row with a fresh progress record; a row that does not
  // exist leaves the slot empty.
  explicit GuildActivityQuestData(int32_t inStaticID);

  const ::GuildActivityQuestStaticData* GuildActivityQuestStaticData() const;
  // The empty quest row when the slot's row is missing.
  const ::QuestStaticData& QuestStaticData() const;
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuestData, (), (StaticID, CDTime, QuestData))

// The guild's weekly state, also one row of the world ranking.
struct GuildActivityQuest_GuildInfo {
  std::string _id;
  std::string GName;
  std::string Guild;
  // The guild emblem text.
  std::string GIcon;
  int32_t Score = 0;
  int32_t Week = 0;
  // The current guild quest; its progress comes from the server.
  std::optional<GuildActivityQuestData> NowQuest;
  // The pool of member quests.
  std::vector<GuildActivityQuestData> Quests;

  // The server rolls these; the client carries the same rules.
  // The next guild quest in rotation; nothing changes without guild rows.
  void CreateGuildQuest(std::string_view inVersionInfo);
  void CreateNewMemberQuestList(std::string_view inVersionInfo);
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuest_GuildInfo, (), (_id, GName, Guild, GIcon, Score, Week, NowQuest, Quests))

// The member's weekly state, also one row of the member ranking.
struct GuildActivityQuest_MemberInfo {
  std::string _id;
  std::string AID;
  std::string Guild;
  int32_t Week = 0;
  int32_t Score = 0;
  // Quests taken this week.
  int32_t QuestCount = 0;
  bool IsReward = false;
  // The quest the member is on; none between quests.
  std::optional<GuildActivityQuestData> NowQuest;
};
BOOST_DESCRIBE_STRUCT(GuildActivityQuest_MemberInfo, (), (_id, AID, Guild, Week, Score, QuestCount, IsReward, NowQuest))
