#pragma once

#include "events/model/BaseBusinessActivityRecord.h"
#include "events/model/BaseBusinessActivityTable.h"
#include "events/model/LuckyCatData.h"
#include "items/model/ItemData.h"

#include <boost/describe.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct ItemStaticData;

// A drop id of the server's board and its weight; carried unread.
struct LittleMaryRewardPoolItem {
  std::string DropID;
  float Rate = 0;
};
BOOST_DESCRIBE_STRUCT(LittleMaryRewardPoolItem, (), (DropID, Rate))

// The slot machine's settings as the server sends them. The defaults stand
// for fields a reply leaves out.
struct LittleMaryTable : BaseBusinessActivityTable {
  int TotalGold = 5000;
  std::vector<LittleMaryRewardPoolItem> RewardPools;
  // Score of the n-th play of the day; the last value repeats.
  std::vector<int> PlayScore{20, 22, 24, 26, 29, 32, 36, 40, 45, 50};
  int ResetTime = 30;
  int ResetGold = 20;
  int ResetScore = 2;
  int PlayGold = 199;
  int PlayAddGold = 2;
  std::string KeyItemID;
  DateTime PlayEndTime;
  RewardRecordMsg LastBestRewardPlayer;
  std::vector<RewardRecordMsg> GoldRewardPlayer;
};
BOOST_DESCRIBE_STRUCT(LittleMaryTable, (BaseBusinessActivityTable),
                      (TotalGold, RewardPools, PlayScore, ResetTime, ResetGold, ResetScore, PlayGold, PlayAddGold,
                       KeyItemID, PlayEndTime, LastBestRewardPlayer, GoldRewardPlayer))

// One cell of the player's board.
struct LittleMaryPoolItem {
  std::string ItemID;
  int Count = 0;
};
BOOST_DESCRIBE_STRUCT(LittleMaryPoolItem, (), (ItemID, Count))

// The player's board, its next replacement and today's plays (0: the free
// play is open).
struct LittleMaryRecord : BaseBusinessActivityRecord {
  std::vector<LittleMaryPoolItem> PoolItemDatas;
  DateTime NextRefreshDropTime;
  int TodayPlayTimes = 0;
  DateTime LastPlayTime;
};
BOOST_DESCRIBE_STRUCT(LittleMaryRecord, (BaseBusinessActivityRecord),
                      (PoolItemDatas, NextRefreshDropTime, TodayPlayTimes, LastPlayTime))

// The reply of a play: the cells hit in play order, the score stack after
// it, the granted items and the balances after it.
struct LittleMaryResult {
  std::vector<int> IndexList;
  ItemData ScoreItem;
  std::vector<ItemData> RewardItems;
  int NowPlayTimes = 0;
  int NowGoldPool = 0;
  int NowGold = 0;
  std::vector<RewardRecordMsg> GoldRewardPlayer;
};
BOOST_DESCRIBE_STRUCT(LittleMaryResult, (),
                      (IndexList, ScoreItem, RewardItems, NowPlayTimes, NowGoldPool, NowGold, GoldRewardPlayer))

// The reply of a paid board reset.
struct LittleMaryResetRewardPoolResult {
  std::vector<LittleMaryPoolItem> PoolItemDatas;
  DateTime NextRefreshDropTime;
  int NowGold = 0;
  ItemData ScoreItem;
  std::vector<RewardRecordMsg> GoldRewardPlayer;
};
BOOST_DESCRIBE_STRUCT(LittleMaryResetRewardPoolResult, (),
                      (PoolItemDatas, NextRefreshDropTime, NowGold, ScoreItem, GoldRewardPlayer))

// What a play costs and earns, read off the cached table and record.
struct LittleMaryRules {
  // The single play of a day without a play is free; a ten-play then counts
  // it as one of the ten.
  static int PlayCost(int inTodayPlayTimes, int inPlayGold, bool inIsTenPlay);
  // The score of the next play: the entry at today's plays, else the last;
  // 0 when the server sends no scores.
  static int NextPlayScore(const std::vector<int>& inPlayScore, int inTodayPlayTimes);
};

// A row of "StaticData/LittleMaryDrop": the drop groups the drop-rate list
// shows.
struct LittleMaryDropStaticData {
  static constexpr std::string_view GoldPoolRewardID = "999";

  std::string Group;
  std::string ItemID;
  std::string Tag;
  std::string Info;
  int Count = 0;

  // Rows by group, in file order.
  static std::map<std::string, std::vector<LittleMaryDropStaticData>, std::less<>> s_StaticDataMap;

  // Without IsFouce loaded rows are kept. False for an empty text.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  // A copy of the group's rows; empty for an unknown group.
  static std::vector<LittleMaryDropStaticData> GetDropDataList(std::string_view inDropID);
  static std::vector<std::string> DropIDList();
  // The item row of ItemID, or null.
  const ::ItemStaticData* ItemStaticData() const;
};
inline std::map<std::string, std::vector<LittleMaryDropStaticData>, std::less<>> LittleMaryDropStaticData::s_StaticDataMap;
BOOST_DESCRIBE_STRUCT(LittleMaryDropStaticData, (), (Group, ItemID, Tag, Info, Count))
