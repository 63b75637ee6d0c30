#pragma once

#include "foundation/core/DateTime.h"
#include "items/model/ItemData.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SkillStaticData;

// The records of the AI battle: the server decides every duel of a challenge
// and sends the whole outcome; the client keeps these copies and replays them.
namespace AIPVP {

// A hero order: hero ids, first to fight first. Entry k names the hero of
// duel k, found in an account's RoleMap under the entry's decimal text.
struct AIPVPOrder {
  static constexpr std::string_view OrderKey = "Order";

  std::vector<int32_t> Order{0, 1, 2, 3};

  AIPVPOrder() = default;
  // 0 .. inCount-1; empty below 1.
  explicit AIPVPOrder(int inCount);
  // The entries as given; AIPVPOrder({2}) is the order [2].
  explicit AIPVPOrder(std::initializer_list<int32_t> inOrder) : Order(inOrder) {}
  explicit AIPVPOrder(std::vector<int32_t> inOrder) : Order(std::move(inOrder)) {}

  void Copy(const AIPVPOrder& inOther);
  // -1 past the end.
  int32_t GetIndex(int inIndex) const;
  bool IsSame(const AIPVPOrder& inOther) const;
};
BOOST_DESCRIBE_STRUCT(AIPVPOrder, (), (Order))

// The server's stored ladder record of one player.
struct AIPVPRankData : AccountSubInfo {
  static constexpr std::string_view SingleDropID = "87001";
  static constexpr std::string_view ThreeDropID = "87002";
  static constexpr std::string_view SixDropID = "87003";
  static constexpr std::string_view NineDropID = "87004";
  static constexpr std::string_view ScoreKey = "Score";
  static constexpr std::string_view WeekKey = "Week";

  std::string GuildName;
  int32_t NowFightValue = 2500;
  int32_t Score = 0;
  int32_t Reward = 0;
  int32_t Week = 0;
  DateTime LastResetTime;
  std::vector<std::string> Enemys;
  std::vector<std::string> Breaks;
};
BOOST_DESCRIBE_STRUCT(AIPVPRankData, (AccountSubInfo),
                      (GuildName, NowFightValue, Score, Reward, Week, LastResetTime, Enemys, Breaks))

struct AIPVPRankContainer {
  std::vector<AIPVPRankData> Datas;
};
BOOST_DESCRIBE_STRUCT(AIPVPRankContainer, (), (Datas))

// The player's current ladder step: the opponents still offered and those
// beaten in this step.
struct AIPVPEnemyInfo {
  static constexpr std::string_view EnemyIDKey = "EnemyID";

  int32_t NowFightValue = 0;
  int32_t Score = 0;
  int32_t Rank = 0;
  // Break rewards of this step already received (0 to 2).
  int32_t Reward = 0;
  std::vector<AccountInfo> Enemys;
  std::vector<AccountInfo> Breaks;

  // The drop of the break reward due now: one at 3, 6 and 9 breaks, each
  // once; none otherwise.
  std::optional<std::string> GetRewardID() const;
  // Takes the ladder numbers; the opponent lists stay.
  void SetInfo(const AIPVPRankData& inData);
};
BOOST_DESCRIBE_STRUCT(AIPVPEnemyInfo, (), (NowFightValue, Score, Rank, Reward, Enemys, Breaks))

struct AIPVPExtraRewardData {
  AIPVPRankData Data;
  std::vector<ItemData> Items;
};
BOOST_DESCRIBE_STRUCT(AIPVPExtraRewardData, (), (Data, Items))

// One fight of the history, with the opponent's public profile.
struct AIPVPRecord : AccountSubInfo {
  static constexpr std::string_view TimeKey = "Time";

  // Above 0 won, 0 drawn, below 0 lost.
  int32_t Result = 0;
  DateTime Time;
  std::vector<int32_t> Order;

  AIPVPRecord();
};
BOOST_DESCRIBE_STRUCT(AIPVPRecord, (AccountSubInfo), (Result, Time, Order))

struct AIPVPRecordContainer {
  std::vector<AIPVPRecord> Datas;
};
BOOST_DESCRIBE_STRUCT(AIPVPRecordContainer, (), (Datas))

// One scripted hit.
struct AISkillDamageInfo {
  std::string Skill = "";
  int32_t Damage = 0;
  bool IsCritical = false;

  const ::SkillStaticData* SkillStaticData() const;
};
BOOST_DESCRIBE_STRUCT(AISkillDamageInfo, (), (Skill, Damage, IsCritical))

// One side of one duel. When neither side wins the duel is drawn.
struct AIRoleFightInfo {
  bool IsWin = false;
  std::vector<AISkillDamageInfo> Damages;
};
BOOST_DESCRIBE_STRUCT(AIRoleFightInfo, (), (IsWin, Damages))

// The script of one challenge: duel k is PlayerInfos[k] against EnemyInfos[k].
struct AIFightData {
  // The opponent's account copy, from which its fighters are built.
  AccountData Data;
  std::vector<AIRoleFightInfo> PlayerInfos;
  std::vector<AIRoleFightInfo> EnemyInfos;
  AIPVPOrder PlayerOrder;
  AIPVPOrder EnemyOrder;
  std::vector<ItemData> Items;

  // Duels won minus duels lost; a draw counts for neither side.
  int IsPlayerWinDiff() const;
};
BOOST_DESCRIBE_STRUCT(AIFightData, (), (Data, PlayerInfos, EnemyInfos, PlayerOrder, EnemyOrder, Items))

}  // namespace AIPVP
