#pragma once

#include "foundation/core/DateTime.h"
#include "foundation/core/TimeHelper.h"
#include "guild/model/GuildCheckinData.h"
#include "guild/model/GuildData.h"
#include "startup/model/AccountData.h"
#include "store/model/NewStoreProducts.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The replies of the guild requests and the guild war records.
namespace Guild {

struct CreateGuildResult {
  // The account after paying for the guild.
  ::AccountInfo Account;
  Guild::GuildData Guild;
};
BOOST_DESCRIBE_STRUCT(CreateGuildResult, (), (Account, Guild))

struct GuildMembersResult {
  Guild::GuildData Guild;
  std::vector<::AccountInfo> Members;
  GuildCheckinDataResult CheckinResult;
};
BOOST_DESCRIBE_STRUCT(GuildMembersResult, (), (Guild, Members, CheckinResult))

struct QueryAllGuildResult {
  // Guilds offered to join.
  std::vector<Guild::GuildData> Guilds;
  // Guilds the account has asked to join.
  std::vector<Guild::GuildData> Requests;
};
BOOST_DESCRIBE_STRUCT(QueryAllGuildResult, (), (Guilds, Requests))

struct GuildSkillUpResult {
  ::AccountInfo AccountInfo;
  Guild::GuildData GuildData;
  ::NewStoreProducts StoreProducts;
};
BOOST_DESCRIBE_STRUCT(GuildSkillUpResult, (), (AccountInfo, GuildData, StoreProducts))

// Declared for the server's records; no request sends or reads them.
struct GuildMember {
  ::AccountInfo Info;
};
BOOST_DESCRIBE_STRUCT(GuildMember, (), (Info))

struct GuildDataList {
  std::vector<Guild::GuildData> Guilds;
};
BOOST_DESCRIBE_STRUCT(GuildDataList, (), (Guilds))

struct JoinRequest {
  ::AccountInfo Account;
  Guild::GuildData GuildData;
  // Stamped with the game clock when the record is made.
  DateTime Time = TimeHelper::NowTime();
};
BOOST_DESCRIBE_STRUCT(JoinRequest, (), (Account, GuildData, Time))

struct JoinRequestsResult {
  std::vector<JoinRequest> Requests;
};
BOOST_DESCRIBE_STRUCT(JoinRequestsResult, (), (Requests))

// A guild's war week.
struct GuildWarData {
  static constexpr std::string_view GuildIDKey = "GuildID";
  static constexpr std::string_view WeekKey = "Week";

  std::string _id;
  std::string GuildID;
  std::string GuildName;
  int32_t Week = 0;
  int32_t WinRound = 0;
  int32_t LastDay = 1;

  GuildWarData() = default;
  GuildWarData(const Guild::GuildData& inGuild, int32_t inWeek)
      : GuildID(inGuild._id), GuildName(inGuild.GuildName), Week(inWeek) {}

  // The day before, in a week numbered 0 to 6.
  static int32_t GetLastDayOfWeek(int32_t inDay) { return inDay == 0 ? 6 : inDay - 1; }
};
BOOST_DESCRIBE_STRUCT(GuildWarData, (), (_id, GuildID, GuildName, Week, WinRound, LastDay))

// One day of a war week.
struct GuildWarDayData {
  static constexpr std::string_view WeekIDKey = "WeekID";
  static constexpr std::string_view TotalScoreKey = "TotalScore";
  static constexpr std::string_view DayKey = "Day";
  static constexpr std::string_view EnemyGuildIDKey = "EnemyGuildID";
  static constexpr std::string_view WeekKey = "Week";
  static constexpr std::string_view GuildIDKey = "GuildID";
  static constexpr std::string_view GuildNameKey = "GuildName";

  std::string _id;
  std::string GuildID;
  // The _id of the week record.
  std::string WeekID;
  int32_t Week = 0;
  std::string GuildName;
  int32_t Day = 1;
  int32_t NowScore = 0;
  int32_t TotalScore = 0;
  int32_t EnemyScore = 0;
  std::string EnemyGuildID;
  std::string EnemyName;

  GuildWarDayData() = default;
  GuildWarDayData(const GuildWarData& inWeek, int32_t inDay)
      : GuildID(inWeek.GuildID), WeekID(inWeek._id), Week(inWeek.Week), GuildName(inWeek.GuildName), Day(inDay) {}
};
BOOST_DESCRIBE_STRUCT(GuildWarDayData, (), (_id, GuildID, WeekID, Week, GuildName, Day, NowScore, TotalScore,
                                            EnemyScore, EnemyGuildID, EnemyName))

// One opponent of a war day.
struct GuildWarEnemyData {
  static constexpr int32_t MaxFightCount = 5;
  static constexpr std::string_view DayIDKey = "DayID";

  std::string _id;
  // The _id of the day record.
  std::string DayID;
  ::AccountData AccountData;
  int32_t Count = 0;
  int32_t Position = 0;
  DateTime LastFightTime;
  std::string WhoInFight;
};
BOOST_DESCRIBE_STRUCT(GuildWarEnemyData, (), (_id, DayID, AccountData, Count, Position, LastFightTime, WhoInFight))

struct GuildWarDataContainer {
  GuildWarData Data;
  GuildWarDayData Day;
  std::vector<GuildWarEnemyData> Enemys;
};
BOOST_DESCRIBE_STRUCT(GuildWarDataContainer, (), (Data, Day, Enemys))

}  // namespace Guild
