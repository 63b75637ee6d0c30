/*
 * Feeds short table texts to the energy cost, loading screen and default set tables and checks the
 * lookups, including repeated, missing and empty ids. Each test fills the static maps itself
 * through InitStaticData, and the fixture empties them before and after, along with the services
 * that a test may have installed. Loading screens are chosen by switches, which the tests build as
 * encoded bit texts.
 */
#include "tables/catalogue/EnergyCostStaticData.h"

#include "app/AppServices.h"
#include "app/StaticDataServices.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/UIServices.h"
#include "hero/model/AttributeConstants.h"
#include "startup/model/VersionControlManager.h"
#include "tables/StaticDataControl.h"
#include "tables/catalogue/DefaultSetStaticData.h"
#include "tables/catalogue/LoadingStaticData.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Makes the text of eight bytes with the given switches set. With no ids it still encodes eight
// zero bytes, which is a switch text with everything off rather than a missing one.
std::string Switches(std::initializer_list<int> on) {
  BaseBitData bits;
  bits.Bytes.assign(8, 0);
  for (int id : on) bits.SetIndex(id);
  return bits.GetBitString();
}

class CatalogueTablesTest : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override {
    Clear();
    UIServices::Reset();
    AppServices::Reset();
    TextSource::Reset();
    AttributeConstants::Reset();
    StaticDataControl::ResetForTests();
  }
  static void Clear() {
    EnergyCostStaticData::s_StaticDataMap.clear();
    LoadingStaticData::ClearStaticData();
    DefaultSetStaticData::ClearStaticData();
  }
  // Gives -1 for an unknown cost id, so the case tables can expect a missing row without touching
  // a null pointer.
  static int32_t CostOf(int32_t id, int32_t times) {
    const EnergyCostStaticData* row = EnergyCostStaticData::GetStaticData(id, times);
    return row ? row->Cost : -1;
  }
};

TEST_F(CatalogueTablesTest, EnergyStepsPriceEveryEntryOfTheDay) {
  ASSERT_TRUE(EnergyCostStaticData::InitStaticData(
      "ID,CostTimes,Cost,ItemID,ItemCount\n5,1,5\n5,2,10\n5,3,20\n6,3,30\n6,3,31\n6,1,3,ticket,2\n", true));
  struct Case {
    int32_t id, times, cost;
  };
  // Entry 7 of id 5 lies past the last step and entry 0 below the first; both take the largest
  // step, 20. Id 6 lists step 3 twice: the exact entry takes the first row, 30, and entry 9 takes
  // the last, 31. Id 7 has no rows.
  for (const Case& c : {Case{5, 1, 5}, Case{5, 2, 10}, Case{5, 3, 20}, Case{5, 7, 20}, Case{5, 0, 20},
                        Case{6, 3, 30}, Case{6, 9, 31}, Case{6, 1, 3}, Case{7, 1, -1}})
    EXPECT_EQ(CostOf(c.id, c.times), c.cost) << c.id << " entry " << c.times;
  const EnergyCostStaticData* withItem = EnergyCostStaticData::GetStaticData(6, 1);
  EXPECT_EQ(withItem->ItemID, "ticket");
  EXPECT_EQ(withItem->ItemCount, 2);
}

TEST_F(CatalogueTablesTest, RoomPricesComeFromNetCostsByPlayerCount) {
  ASSERT_TRUE(EnergyCostStaticData::InitStaticData(
      "ID,CostTimes,Cost,NetCosts\n1,1,6,8-12-15\n2,1,6,x-12\n3,1,6,x-y\n4,1,6,\n", true));
  auto cost = [](int32_t id, int32_t players) {
    return EnergyCostStaticData::GetStaticData(id, 1)->GetCostByPlayerCount(players);
  };
  struct Case {
    int32_t id, players, energy;
  };
  // Row 1 has prices for two to four players, so six pay the last one, 15, and zero players pay
  // the plain Cost of 6. Row 2 loses its "x" and keeps only 12 for rooms of every size. Rows 3 and
  // 4 have no usable price and fall back to Cost.
  for (const Case& c : {Case{1, 1, 6}, Case{1, 2, 8}, Case{1, 3, 12}, Case{1, 4, 15}, Case{1, 6, 15}, Case{1, 0, 6},
                        Case{2, 2, 12}, Case{2, 3, 12}, Case{3, 2, 6}, Case{4, 4, 6}})
    EXPECT_EQ(cost(c.id, c.players), c.energy) << c.id << " with " << c.players;
  EXPECT_EQ(EnergyCostStaticData::GetStaticData(2, 1)->NetCostList(), std::vector<int32_t>{12});
}

TEST_F(CatalogueTablesTest, LoadingScreensArePickedAmongThoseWhoseSwitchesAreOn) {
  EXPECT_EQ(LoadingStaticData::GetRandomPrefabPath(Switches({})), "") << "an empty table";
  ASSERT_TRUE(LoadingStaticData::InitStaticData("ID,PrefabPath,VersionControl\n1,UI/Loading/A,40\n2,UI/Loading/B,40\n", true));
  EXPECT_EQ(LoadingStaticData::GetRandomPrefabPath(Switches({12})), "") << "switch 40 off";
  EXPECT_EQ(LoadingStaticData::GetPrefabPath("2"), "UI/Loading/B");
  EXPECT_EQ(LoadingStaticData::GetPrefabPath("3"), "");

  ASSERT_TRUE(LoadingStaticData::InitStaticData("ID,PrefabPath,VersionControl\n1,UI/Loading/A,\n2,UI/Loading/B,\n3,UI/Loading/C,40\n", true));
  EXPECT_EQ(LoadingStaticData::GetRandomPrefabPath(""), "") << "rows without switches need a switch text";
  // A fixed seed makes the draws the same on every run, and a hundred of them give both A and B
  // ample chance to appear. C needs switch 40, which is off, so it must never be drawn.
  MathHelper::Seed(3);
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) seen.insert(LoadingStaticData::GetRandomPrefabPath(Switches({})));
  EXPECT_EQ(seen, (std::set<std::string>{"UI/Loading/A", "UI/Loading/B"}));
}

TEST_F(CatalogueTablesTest, TheLoadingPanelPicksWithTheCurrentLoginsSwitches) {
  ASSERT_TRUE(LoadingStaticData::InitStaticData("ID,PrefabPath,VersionControl\n1,UI/Loading/A,40\n", true));
  StaticDataServices::Install();
  ASSERT_TRUE(UIServices::Current().RandomLoadingPrefabPath);
  EXPECT_EQ(UIServices::Current().RandomLoadingPrefabPath(), "") << "no login";
  // Declared before the manager, which is given only its address, so that it is destroyed after
  // it.
  const std::string account = Switches({40});
  VersionControlManager manager([&] { return &account; });
  // The same installed function now finds a screen, so it looks up the login's switches on each
  // call and not once at install.
  EXPECT_EQ(UIServices::Current().RandomLoadingPrefabPath(), "UI/Loading/A");
}

TEST_F(CatalogueTablesTest, ARowWithoutAnIdDoesNotCostTheOthers) {
  ASSERT_TRUE(LoadingStaticData::InitStaticData("ID,PrefabPath\n0,UI/Loading/Zero\n1,UI/Loading/A\n", true));
  EXPECT_EQ(LoadingStaticData::GetPrefabPath("1"), "UI/Loading/A");
  EXPECT_EQ(LoadingStaticData::GetPrefabPath(""), "UI/Loading/Zero") << "stored under the empty id";
  ASSERT_TRUE(DefaultSetStaticData::InitStaticData("CharacterID,EquipItemID\n,7\n39003,1\n", true));
  EXPECT_NE(DefaultSetStaticData::GetStaticData("39003"), nullptr);
}

TEST_F(CatalogueTablesTest, RepeatedIdsFailTheLoadingAndDefaultSetTables) {
  engine::testing::LogCapture log;
  // A repeated id fails the whole table: not even the first row, A, can be found afterwards.
  EXPECT_FALSE(LoadingStaticData::InitStaticData("ID,PrefabPath\n1,A\n1,B\n", true));
  EXPECT_EQ(LoadingStaticData::GetPrefabPath("1"), "");
  EXPECT_FALSE(DefaultSetStaticData::InitStaticData("CharacterID,EquipItemID\n39003,1\n39003,2\n", true));
  EXPECT_EQ(DefaultSetStaticData::GetStaticData("39003"), nullptr);
  EXPECT_GE(log.Count(engine::LogLevel::Error, "repeats a key"), 2);

  ASSERT_TRUE(DefaultSetStaticData::InitStaticData("CharacterID,EquipItemID,DropID\n39003,e1-e2,\n", true));
  const DefaultSetStaticData* set = DefaultSetStaticData::GetStaticData("39003");
  ASSERT_TRUE(set);
  EXPECT_EQ(set->EquipItemIDs(), (std::vector<std::string>{"e1", "e2"}));
  // The empty DropID column splits into one empty id, so callers cannot take an empty list as the
  // sign of no drops.
  EXPECT_EQ(set->DropIDs(), std::vector<std::string>{""});
}

}  // namespace

