#pragma once

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One level reward of the growth plan (design table "StaticData/GrowthPlan").
struct GrowthPlanStaticData {
  std::string ID;
  int32_t Level = 0;
  // The reward's item id and count.
  std::string RewardItem;
  int32_t Count = 0;
  // The text key of the row's line.
  std::string Content;

  // Every row in file order, and the rows by ID; an ID met twice keeps its
  // later row in the map while the list keeps both.
  static std::vector<GrowthPlanStaticData> s_GrowthPlanStaticDataList;
  static std::map<std::string, GrowthPlanStaticData, std::less<>> s_GrowthPlanStaticDataMap;

  // Without IsFouce, loaded rows are kept. False for a text without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static const GrowthPlanStaticData* GetStaticData(std::string_view inID);
};
inline std::vector<GrowthPlanStaticData> GrowthPlanStaticData::s_GrowthPlanStaticDataList;
inline std::map<std::string, GrowthPlanStaticData, std::less<>> GrowthPlanStaticData::s_GrowthPlanStaticDataMap;
BOOST_DESCRIBE_STRUCT(GrowthPlanStaticData, (), (ID, Level, RewardItem, Count, Content))

// The account's growth plan as the server holds it.
struct GrowthPlanRecord {
  bool IsActive = false;
  std::vector<std::string> RewardedIDs;

  bool IsRewarded(std::string_view inID) const;
  // Active, not claimed, and the account has reached the row's level (its
  // own level counts).
  bool CanReceive(const GrowthPlanStaticData& inRow, int32_t inAccountLevel) const;
  // Active and claimed: an inactive plan shows no row as claimed.
  bool IsReceived(const GrowthPlanStaticData& inRow) const;
  // The list position of the first row not claimed, 0 once all are.
  std::size_t FirstUnclaimedIndex(const std::vector<GrowthPlanStaticData>& inRows) const;
};
BOOST_DESCRIBE_STRUCT(GrowthPlanRecord, (), (IsActive, RewardedIDs))
