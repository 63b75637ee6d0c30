// The rune record: its rows, total experience, feeding and attribute
// vector, and a hero's rune slots.

#include "items/model/RuneData.h"

#include "foundation/core/JsonSerializer.h"
#include "items/model/ItemData.h"
#include "items/model/RoleRuneData.h"
#include "items/model/testing/ItemTablesFixture.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using item_testing::Fill;

// Gives each test two rune kinds of different sets that share level group LG, and one kind, LOST,
// whose level group has no rows. Level 4 is the top of LG, so its CostExp of 0 is never paid.
class RuneDataTest : public item_testing::ItemModelTest {
 protected:
  void SetUp() override {
    ItemModelTest::SetUp();
    Fill<RuneBasicStaticData>("ID,SetID,LevelGroup\nR1,A,LG\nR2,B,LG\nLOST,A,NOGROUP\n");
    Fill<RuneLevelGroupStaticData>("GroupID,Level,CostExp\nLG,1,100\nLG,2,200\nLG,3,300\nLG,4,0\n");
  }

  // Leaves the main and sub attributes empty; tests of the attribute vector fill them in
  // themselves.
  static RuneData Rune(const std::string& id, int32_t level, int32_t exp) {
    RuneData rune;
    rune.RuneID = id;
    rune.Level = level;
    rune.Exp = exp;
    return rune;
  }
};

TEST_F(RuneDataTest, FeedingLevelsUpThroughTheGroupAndCountsTheSubAttributeSteps) {
  const RuneData start = Rune("R1", 2, 30);
  // Level 1 cost 100, plus the 30 gathered within level 2.
  EXPECT_EQ(start.TotalExp(), 130);

  RuneData fed = start;
  // 30 + 500 = 530; paying 200 reaches level 3 with 330 left, and paying 300 reaches level 4 with
  // 30 left, which is then dropped.
  EXPECT_EQ(fed.ProcessAddExp(500), 1) << "level 3 is a step, level 4 is not";
  EXPECT_EQ(fed.Level, 4);
  EXPECT_EQ(fed.Exp, 0) << "reaching the last level keeps no experience";

  RuneData little = start;
  // 30 + 150 = 180 falls short of the 200 that level 2 costs, so the level stays and the sum is
  // kept.
  EXPECT_EQ(little.ProcessAddExp(150), 0);
  EXPECT_EQ(little.Level, 2);
  EXPECT_EQ(little.Exp, 180);

  RuneData top = Rune("R1", 4, 5);
  EXPECT_EQ(top.ProcessAddExp(1000), 0);
  EXPECT_EQ(top.Level, 4);
  EXPECT_EQ(top.Exp, 1005) << "a rune at the top only gathers";
  // 100 + 200 + 300 for the levels below, plus the 1005 gathered.
  EXPECT_EQ(top.TotalExp(), 1605);
}

TEST_F(RuneDataTest, ARuneWithoutItsLevelRowOnlyGathersExperience) {
  // Four ways to have no level row: a level the group lacks, a group without rows, an ID without a
  // rune row, and an empty ID.
  for (RuneData rune : {Rune("R1", 9, 40), Rune("LOST", 1, 40), Rune("NONE", 1, 40), Rune("", 1, 40)}) {
    EXPECT_EQ(rune.RuneNowLevelStaticData(), nullptr) << rune.RuneID;
    EXPECT_EQ(rune.TotalExp(), 40) << rune.RuneID;
    EXPECT_EQ(rune.ProcessAddExp(500), 0) << rune.RuneID;
    EXPECT_EQ(rune.Level, rune.RuneID == "R1" ? 9 : 1) << rune.RuneID;
    EXPECT_EQ(rune.Exp, 540) << rune.RuneID;
  }
  EXPECT_EQ(Rune("", 1, 0).RuneStaticData(), nullptr);
}

TEST_F(RuneDataTest, TheVectorIsTheMainAttributeAtTheLevelPlusEachSubAttributeAtItsValue) {
  // ATK1 and DEF1 hold a single point each, so a sub attribute's rolled value is directly the
  // amount it adds.
  Fill<AttributeStaticData>("ID,ATTACK,DEFENSE\nATK1,1,\nMAIN_L2,50,\nDEF1,,1\n");
  Fill<RuneMajorAttrGroupStaticData>("ID,GroupID,MainAttrRefrence\nM_ATK,MG,REF\n");
  Fill<RuneMainAttrRefrenceStaticData>("ID,Level,AttributeID,AttributeRate\nREF,2,MAIN_L2,2\n");
  Fill<RuneSubAttrGroupStaticData>("ID,GroupID,AttributeID\nS_ATK,SG,ATK1\nS_DEF,SG,DEF1\n");

  RuneData rune = Rune("R1", 2, 0);
  rune.MainAttrID = "M_ATK";
  // GONE has no row and must be skipped without disturbing its neighbours.
  rune.SubAttrMap = {{"S_ATK", 25.0f}, {"GONE", 7.0f}, {"S_DEF", 3.0f}};
  AttributeStaticData vector = rune.AttributeData();
  EXPECT_EQ(vector.ATTACK, 125) << "50 x 2 main, 25 x 1 sub";
  EXPECT_EQ(vector.DEFENSE, 3);

  rune.Level = 3;
  EXPECT_EQ(rune.AttributeData().ATTACK, 25) << "no main row at level 3: the sub attributes alone";

  rune.MainAttrID = "UNKNOWN";
  // Unlike the missing level row above, this drops the sub attributes too, although S_ATK and
  // S_DEF still resolve.
  EXPECT_EQ(rune.AttributeData().ATTACK, 0) << "an unknown main attribute gives nothing at all";
  EXPECT_EQ(rune.AttributeData().DEFENSE, 0);
  EXPECT_EQ(Rune("", 2, 0).AttributeData().ATTACK, 0);
}

TEST_F(RuneDataTest, TheJsonFormKeepsTheSubAttributesInTheOrderReceived) {
  // The keys Z, A, M are deliberately out of alphabetical order, so a container that sorts them
  // would fail the comparison.
  JsonResult<RuneData> read = JsonSerializer::s_JsonSerializer.DeserializeFromString<RuneData>(
      R"({"RuneID":"R1","Level":3,"MainAttrID":"M","SubAttrMap":{"Z":1.5,"A":2,"M":3},"Exp":7})");
  // Must be an ASSERT, since the lines below dereference the result.
  ASSERT_TRUE(read) << read.error().ToString();
  const boost::json::object written = JsonSerializer::s_JsonSerializer.SerializeToJson(*read);
  std::vector<std::string> keys;
  for (const auto& entry : written.at("SubAttrMap").as_object()) keys.emplace_back(entry.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"Z", "A", "M"}));
  // Reads back what was just written, so both directions have to agree on names and values.
  JsonResult<RuneData> again = JsonSerializer::s_JsonSerializer.Deserialize<RuneData>(written);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SubAttrMap, read->SubAttrMap);
  EXPECT_EQ(again->Level, 3);
  EXPECT_EQ(again->Exp, 7);
}

TEST_F(RuneDataTest, SetsAreCountedInOrderOfFirstAppearanceOverRunesOutOfTheSlots) {
  // Sets just the unique id and the rune ID; the set is found through the rune's row.
  auto item = [](const std::string& uid, const std::string& runeID) {
    ItemData rune;
    rune._id = uid;
    rune.RuneData = std::make_shared<RuneData>();
    rune.RuneData->RuneID = runeID;
    return rune;
  };
  // R1 belongs to set A and R2 to set B, giving A three times and B twice. The default item and
  // the rune with an empty ID must add nothing.
  const std::vector<ItemData> worn = {item("a1", "R1"), item("b1", "R2"), item("a2", "R1"), ItemData{},
                                      item("e", ""),    item("b2", "R2"), item("a3", "R1")};
  RoleRuneData slots;
  const InsertionOrderedMap<int32_t> counts = slots.GetSetCount(worn);
  EXPECT_EQ(counts, (InsertionOrderedMap<int32_t>{{"A", 3}, {"B", 2}}));
  // Counting works on the list passed in and leaves the slots as they were, so a1 is counted yet
  // not equipped.
  EXPECT_FALSE(slots.IsEquiping("a1"));
  EXPECT_FALSE(slots.IsEquiping("x")) << "the six slots are empty, not a UID";
}

TEST_F(RuneDataTest, APeersSlotsAreCutBackToTheSixSlotsAndNeverFail) {
  // Takes the value by copy because SanitizeJson edits it in place.
  auto sanitized = [](boost::json::value in) {
    RoleRuneData::SanitizeJson(in);
    JsonResult<RoleRuneData> read = JsonSerializer::s_JsonSerializer.Deserialize<RoleRuneData>(in);
    EXPECT_TRUE(read);
    // EXPECT_TRUE does not stop the test, so a failed read returns an empty map instead of being
    // dereferenced.
    return read ? read->RuneDataMap : InsertionOrderedMap<std::string>{};
  };
  // The default record supplies the expected slots, so the test need not spell them out.
  const InsertionOrderedMap<std::string> fresh = RoleRuneData{}.RuneDataMap;
  InsertionOrderedMap<std::string> kept = fresh;
  kept.Set("2", "uid2");
  // Only "2" survives: "9" is not a slot, and the values of "3" and "4" are not strings.
  EXPECT_EQ(sanitized(boost::json::parse(R"({"RuneDataMap":{"9":"x","2":"uid2","3":[1],"4":5}})")), kept);
  EXPECT_EQ(sanitized(boost::json::parse(R"({"RuneDataMap":[1,2]})")), fresh);
  EXPECT_EQ(sanitized(boost::json::parse(R"("text")")), fresh);
  EXPECT_EQ(sanitized(boost::json::value(nullptr)), fresh);
}

}  // namespace
