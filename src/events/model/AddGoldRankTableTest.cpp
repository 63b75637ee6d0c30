/*
 * Checks the band lookup, the place texts and the leaderboard places on small hand-made data. The
 * lookup cases share one table that is sorted once, and the places are worked out from amounts
 * that are deliberately out of order.
 */
#include "events/model/AddGoldRankTable.h"

#include "foundation/core/JsonSerializer.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// After sorting: places 1-3 at 1000 give a, 4-10 at 500 give b, 11-50 at 100 give c.
AddGoldRankTable Bands() {
  AddGoldRankTable table;
  // Out of order, as a reply may send them.
  table.SettingList = {{100, 11, 50, {{"c", 1}}}, {1000, 1, 3, {{"a", 1}}}, {500, 4, 10, {{"b", 1}, {"b", 2}}}};
  table.SortBands();
  return table;
}

TEST(AddGoldRankTable, APlaceEarnsItsBandOrTheFirstLowerBandWhoseMinimumItReached) {
  const AddGoldRankTable table = Bands();
  // Place 5 with 200 misses b's 500 and drops to c; with 50 it misses both. Places 0 and 60 lie in
  // no band, so even 5000 earns nothing.
  const struct {
    int rank;
    float gold;
    std::optional<std::string> item;
  } cases[] = {
      {5, 200, "c"},  {5, 50, std::nullopt}, {60, 5000, std::nullopt}, {5, 500, "b"},
      {3, 1000, "a"}, {3, 999, "b"},         {0, 5000, std::nullopt},
  };
  for (const auto& c : cases) {
    AddGoldRankRecord record;
    record.AccumulateGold = c.gold;
    const auto map = table.RewardMapFor(record, c.rank);
    ASSERT_EQ(map.has_value(), c.item.has_value()) << c.rank << " with " << c.gold;
    if (map) {
      EXPECT_TRUE(map->Contains(*c.item)) << c.rank << " with " << c.gold;
    }
  }
  // Index 1 is the b band only after sorting; its counts 1 and 2 give 3.
  EXPECT_EQ(*table.SettingList[1].RewardMap().Find("b"), 3) << "one id's counts add up";
}

TEST(AddGoldRankTable, PlaceTextsJoinTheFirstAndLastPlace) {
  EXPECT_EQ((AddGoldRankInfo{0, 4, 10, {}}.PlaceText()), "4-10");
  EXPECT_EQ((AddGoldRankInfo{0, 1, 1, {}}.PlaceText()), "1");
}

TEST(ActivityRankInfo, EqualAmountsSharePlaceAndTheNextPlaceSkips) {
  AddGoldRankingData ranking;
  for (float gold : {500.0f, 500.0f, 300.0f, 300.5f}) {
    AddGoldRankRecord& record = ranking.RecordRanks.emplace_back();
    record.AccumulateGold = gold;
  }
  std::vector<int> places;
  for (const ActivityRankInfo& info : ActivityRankInfo::FromRanking(&ranking)) places.push_back(info.Rank);
  EXPECT_EQ(places, (std::vector<int>{1, 1, 4, 3})) << "in the server's order";
  EXPECT_TRUE(ActivityRankInfo::FromRanking(nullptr).empty());
}

}  // namespace
