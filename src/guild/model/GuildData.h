#pragma once

#include "guild/model/GuildStaticData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Guild {

// How a guild treats join requests.
enum class eExamineType : int32_t { NeedCheck = 0, AutoAllow = 1, NotAllow = 2 };
BOOST_DESCRIBE_ENUM(eExamineType, NeedCheck, AutoAllow, NotAllow)

// The operation a permission check names.
enum class eOperating : int32_t {
  AddMember = 0,
  RemoveMember = 1,
  RejectRequest = 2,
  OpenGuildBoss = 3,
  Promote = 4,
  ChangeGuildInfo = 5,
  GuildLevelUP = 6,
  GuildSkillLevelUp = 7,
  ChangeExamine = 8,
};
BOOST_DESCRIBE_ENUM(eOperating, AddMember, RemoveMember, RejectRequest, OpenGuildBoss, Promote, ChangeGuildInfo,
                    GuildLevelUP, GuildSkillLevelUp, ChangeExamine)

// One guild as the game server sends it; a field a reply lacks keeps the
// value of a new record. The roles are account ids.
struct GuildData {
  static constexpr std::string_view IDKey = "_id";
  static constexpr std::string_view GuildNameKey = "GuildName";
  static constexpr std::string_view GuildBossPointKey = "BPoint";
  static constexpr std::string_view GuildPointKey = "Point";
  static constexpr std::string_view LeaderNameKey = "LeaderName";
  static constexpr std::string_view LeaderKey = "Leader";
  static constexpr std::string_view ExamineTypeKey = "ExamineType";

  std::string _id;
  std::string GuildName;
  // The leader's player name, for display.
  std::string LeaderName;
  std::string Leader;
  // Empty when the guild has no vice-leader.
  std::string ViceLeader;
  // An eExamineType value.
  int32_t ExamineType = 0;
  std::string Description;
  std::string Announce;
  // Up to three sprite names joined by "-": sign, frame, background.
  std::string Icon;
  // Guild points, which pay for guild and skill level-ups.
  int32_t Point = 0;
  // Guild boss points.
  int32_t BPoint = 126000;
  int32_t Level = 1;
  bool IsSystemGuild = false;
  int32_t Count = 1;
  // The level of each guild skill, indexed by GuildStaticData::SkillType.
  std::vector<int32_t> Skills = std::vector<int32_t>(4, 0);

  // The level table's row of Level, or null.
  const Guild::GuildStaticData* GuildStaticData() const { return Guild::GuildStaticData::GetLevel(Level); }
  // Enough points for the level's Cost, and a next level exists.
  bool CanLevelup() const;

  // An empty id holds no role, so a guild without a vice-leader has none.
  bool IsLeader(std::string_view inUID) const { return !inUID.empty() && inUID == Leader; }
  bool IsViceLeader(std::string_view inUID) const { return !inUID.empty() && inUID == ViceLeader; }
  bool IsLeaders(std::string_view inUID) const { return IsLeader(inUID) || IsViceLeader(inUID); }
  // The leader and the vice-leader may do every guild operation that needs
  // a permission, ordinary members none. The server checks again: this only
  // decides what the screens offer.
  bool PermissionCheck(std::string_view inUID, eOperating inOperating) const;

  // The level's member limit; 30 without a level row.
  int32_t MemberMaxCount() const;
  bool IsFull() const { return Count >= MemberMaxCount(); }
  // Full also when the level has no row.
  bool IsMemberFull() const;

  // The value of a skill at its level in Skills; a skill the record holds
  // no level for is at level 0. Other types: 1.
  float GetSkillValue(Guild::GuildStaticData::SkillType inType) const;
  // The same one level higher; 1 at the top of the table.
  float GetNextSkillValue(Guild::GuildStaticData::SkillType inType) const;
  // A price in the money item after the ShopTreat discount (rounded down);
  // a price in another item is kept.
  int32_t GetShopMoney(std::string_view inPriceItemID, int32_t inPrice) const;
  void InitSkill() { Skills.assign(4, 0); }

 private:
  int32_t SkillLevel(Guild::GuildStaticData::SkillType inType) const;
};
BOOST_DESCRIBE_STRUCT(GuildData, (), (_id, GuildName, LeaderName, Leader, ViceLeader, ExamineType, Description,
                                      Announce, Icon, Point, BPoint, Level, IsSystemGuild, Count, Skills))

}  // namespace Guild
