/*
 * Checks the attribute vector and the attribute groups that feed it: table loading, group sums,
 * adding by name, the cached split lists, element choice, random copies and the small text
 * helpers. Most tests compare through NonDefaultFields, which renders the fields that differ from
 * their defaults as one string, so an unexpected change in another field fails the test too. The
 * tables are static and shared by the whole process, so tests that load them run on the
 * HeroModelTest fixture.
 */
#include "hero/model/AttributeStaticData.h"

#include "engine/testing/LogCapture.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/testing/HeroModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::testing::LogCapture;
using hero_testing::HeroModelTest;
using hero_testing::NonDefaultFields;
using Element = AttributeStaticData::Element;

// The tests on this fixture start with an unforced load and rely on its text being read, so they
// need an empty table when they begin.
class AttributeTable : public HeroModelTest {};

TEST_F(AttributeTable, LoadsOnlyTheColumnsItHasAndKeepsTheLaterOfTwoRows) {
  ASSERT_TRUE(
      AttributeStaticData::InitStaticData("ID,ATTACK,MAX_HP,CRT_RATE,SKILLUP\n"
                                          "A1,10,5000,0.05,S1\n"
                                          "A2,0,,0.1,\n"
                                          "A1,20,,,\n",
                                          false));
  EXPECT_EQ(AttributeStaticData::s_StaticDataMap.size(), 2u);
  EXPECT_EQ(NonDefaultFields(AttributeStaticData::GetStaticData("A1")), "ID=A1 ATTACK=20");
  // A2 has ATTACK written as 0, which equals the default and so is not listed.
  EXPECT_EQ(NonDefaultFields(AttributeStaticData::GetStaticData("A2")), "ID=A2 CRT_RATE=0.1");
}

TEST_F(AttributeTable, UnforcedLoadKeepsTheTableAndForcedLoadReplacesIt) {
  ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,ATTACK\nA1,10\nA2,20\n", false));
  // The ignored load still returns true; only the lookups below show that its text was not read.
  ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,ATTACK\nA3,30\n", false));
  EXPECT_EQ(AttributeStaticData::GetStaticData("A1").ATTACK, 10);
  // A3 was not stored, so this 0 comes from the shared empty vector.
  EXPECT_EQ(AttributeStaticData::GetStaticData("A3").ATTACK, 0);

  ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,ATTACK\nA3,30\n", true));
  EXPECT_EQ(AttributeStaticData::s_StaticDataMap.size(), 1u);
  EXPECT_EQ(AttributeStaticData::GetStaticData("A1").ATTACK, 0);
  EXPECT_EQ(AttributeStaticData::GetStaticData("A3").ATTACK, 30);
}

TEST_F(AttributeTable, UnknownIdGivesAnEmptyVector) {
  ASSERT_TRUE(AttributeStaticData::InitStaticData("ID,ATTACK\nA1,10\n", false));
  const AttributeStaticData& missing = AttributeStaticData::GetStaticData("nope");
  EXPECT_EQ(NonDefaultFields(missing), "");
  // Comparing addresses shows that a miss is not answered with some existing row.
  EXPECT_NE(&missing, &AttributeStaticData::GetStaticData("A1"));
}

// Loads four groups: G1 repeats a number field, G2 repeats a text field, G3 mixes number and text
// and names an unknown field, and G4 has a faulty row between two good ones.
class AttributeGroups : public HeroModelTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, so the group table is loaded on top of whatever it prepares.
    HeroModelTest::SetUp();
    // A fatal failure inside SetUp makes gtest skip the test body, so no test runs against a
    // half-prepared table.
    ASSERT_TRUE(
        AttributeGroupStaticData::InitStaticData("GroupID,AttributeName,AddupValue,AddupValue2\n"
                                                 "G1,ATTACK,10,\n"
                                                 "G1,ATTACK,5,\n"
                                                 "G1,MASTER_FIRE,0.05,\n"
                                                 "G2,SKILLUP,,S1\n"
                                                 "G2,SKILLUP,,S2\n"
                                                 "G3,BONUS_SKILL,3,\n"
                                                 "G3,BONUS_SKILL,,B1\n"
                                                 "G3,NoSuchField,7,\n"
                                                 "G3,MAX_HP,2.7,\n"
                                                 "G4,DEFENSE,8,\n"
                                                 "G4,ATTACK,,oops\n"
                                                 "G4,CRT_RATE,0.25,\n",
                                                 false));
  }
};

// The stored list is not merged: both ATTACK rows are still there, 10 before 5. Merging happens
// only when a vector is built.
TEST_F(AttributeGroups, KeepsTheRowsOfAGroupInTableOrder) {
  const std::vector<AttributeGroupStaticData>* rows = AttributeGroupStaticData::GetAttributeGroupData("G1");
  ASSERT_NE(rows, nullptr);
  ASSERT_EQ(rows->size(), 3u);
  EXPECT_EQ((*rows)[0].AddupValue, 10.0f);
  EXPECT_EQ((*rows)[1].AddupValue, 5.0f);
  EXPECT_EQ((*rows)[2].AttributeName, "MASTER_FIRE");
  // An unknown group gives nullptr rather than an empty list, so callers have to check before
  // reading.
  EXPECT_EQ(AttributeGroupStaticData::GetAttributeGroupData("G9"), nullptr);
}

TEST_F(AttributeGroups, BuildVectorsByMergingRowsPerField) {
  struct Case {
    const char* group;
    const char* fields;
  };
  // G1 adds 10 and 5. In G3 the number 3 aimed at BONUS_SKILL is lost and 2.7 is truncated to 2.
  // The expected strings follow field declaration order, which is why MAX_HP stands before
  // BONUS_SKILL although its row comes later.
  const Case cases[] = {
      {"G1", "ATTACK=15 MASTER_FIRE=0.05"},
      {"G2", "SKILLUP=S1-S2"},
      // A text joined onto an entry a number row began starts with "-",
      // which the split lists drop; unknown names are ignored.
      {"G3", "MAX_HP=2 BONUS_SKILL=-B1"},
      {"G9", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    EXPECT_EQ(NonDefaultFields(AttributeGroupStaticData::GetAttributeStaticData(c.group)), c.fields);
  }
  // The joined "S1-S2" has to split back into two skills with one level each.
  EXPECT_EQ(AttributeGroupStaticData::GetAttributeStaticData("G2").Skill_LvUpMap(),
            (InsertionOrderedMap<int32_t>{{"S1", 1}, {"S2", 1}}));
}

// The bad ATTACK row sits between DEFENSE and CRT_RATE, so the test shows that entries on both
// sides of it survive.
TEST_F(AttributeGroups, TextAimedAtANumberIsLoggedAndSkippedWithoutLosingTheGroup) {
  // The capture has to exist before the sum is built, since the error is logged during that call.
  LogCapture log;
  AttributeStaticData v = AttributeGroupStaticData::GetAttributeStaticData("G4");
  EXPECT_EQ(NonDefaultFields(v), "DEFENSE=8 CRT_RATE=0.25");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "group \"G4\" gives the text \"oops\" to the number field ATTACK"), 1);
}

TEST(AttributeAddAllValue, AddsFinalValuesByFieldName) {
  struct Case {
    const char* name;
    float value;
    const char* text;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*setup)(AttributeStaticData&);
    const char* after;
  };
  const auto attack10 = [](AttributeStaticData& v) { v.ATTACK = 10; };
  // The negative cases tell truncation from rounding down: 10 with -2.9 gives 8, where rounding
  // down would give 7, and 100 with -1.5 gives 99, not 98.
  const Case cases[] = {
      {"ATTACK", 2.9f, "", attack10, "ATTACK=12"},
      {"ATTACK", -2.9f, "", attack10, "ATTACK=8"},
      {"MAX_HP", -1.5f, "", [](AttributeStaticData& v) { v.MAX_HP = 100; }, "MAX_HP=99"},
      {"CRT_RATE", 0.2f, "", [](AttributeStaticData& v) { v.CRT_RATE = 0.1f; }, "CRT_RATE=0.3"},
      {"BONUS_SKILL", 0.0f, "B2", [](AttributeStaticData& v) { v.BONUS_SKILL = "B1"; }, "BONUS_SKILL=B1-B2"},
      {"BONUS_SKILL", 0.0f, "B2", [](AttributeStaticData&) {}, "BONUS_SKILL=B2"},
      // A number aimed at a text field changes nothing; names are exact.
      {"SKILLUP", 4.0f, "", [](AttributeStaticData&) {}, ""},
      {"attack", 5.0f, "", attack10, "ATTACK=10"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " -> " + c.after);
    AttributeStaticData v;
    c.setup(v);
    AttributeValueMap map;
    // Key and AttributeName are the same here, but AddAllValue looks only at the key. The empty
    // GroupID would matter only in an error message.
    map.Set(c.name, {"", c.name, c.value, c.text});
    v.AddAllValue(map);
    EXPECT_EQ(NonDefaultFields(v), c.after);
  }
}

TEST(AttributeSplitLists, DropOrKeepEmptyEntriesAndCountRepeats) {
  AttributeStaticData v;
  // Splits into "", "S1", "", "S1" and "S2"; the leading and the doubled dash give the two empty
  // entries that the skill lists drop.
  v.SKILLUP = "-S1--S1-S2";
  v.BONUS_SKILL = "-B1";
  v.ImmunityStatusAnimationLimitType = "1--3";
  EXPECT_EQ(v.Skill_LvUps(), (std::vector<std::string>{"S1", "S1", "S2"}));
  EXPECT_EQ(v.Skill_LvUpCount(), 3);
  EXPECT_EQ(v.Skill_LvUpMap(), (InsertionOrderedMap<int32_t>{{"S1", 2}, {"S2", 1}}));
  // BONUS_SKILLs is the list that keeps its empty entries, so the leading dash shows up as a first
  // empty string.
  EXPECT_EQ(v.BONUS_SKILLs(), (std::vector<std::string>{"", "B1"}));
  EXPECT_EQ(v.ImmunityStatusAnimationLimitTypes(), (std::vector<std::string>{"1", "3"}));
}

// Pins down the cache rule: a list is cut once, and later changes to its text stay unseen until
// Clear.
TEST(AttributeSplitLists, KeepTheirFirstSplitUntilClear) {
  AttributeStaticData v;
  v.SKILLUP = "S1";
  // This read is what fills the cache; without it the appended S2 would be seen.
  ASSERT_EQ(v.Skill_LvUps().size(), 1u);
  v.SKILLUP += "-S2";
  EXPECT_EQ(v.Skill_LvUps().size(), 1u);

  // The address is kept to show below that Clear leaves the display map object in place.
  const InsertionOrderedMap<std::string>* map = &v.GetAttributeMap(false, false);
  v.Clear();
  EXPECT_EQ(NonDefaultFields(v), "");
  v.SKILLUP = "S3-S4";
  EXPECT_EQ(v.Skill_LvUps(), (std::vector<std::string>{"S3", "S4"}));
  EXPECT_EQ(&v.GetAttributeMap(false, false), map);
}

TEST(AttributeElement, FollowsTheElementOrderWithAllForFiveElements) {
  struct Case {
    const char* what;
    void (*set)(AttributeStaticData&);
    Element expected;
  };
  // The cases follow the order of decisions in GetElement: All needs light, dark, fire, water and
  // wind, each through mastery or resist; otherwise the first element present wins. Without wind,
  // four masteries fall back to Light.
  const Case cases[] = {
      {"nothing", [](AttributeStaticData&) {}, Element::None},
      {"only light resist", [](AttributeStaticData& v) { v.RESIST_LIGHT = 0.1f; }, Element::Light},
      {"five masteries",
       [](AttributeStaticData& v) {
         v.MASTER_LIGHT = v.MASTER_DARK = v.MASTER_FIRE = v.MASTER_WATER = v.MASTER_WIND = 0.1f;
       },
       Element::All},
      {"mixed mastery and resist",
       [](AttributeStaticData& v) {
         v.RESIST_LIGHT = v.MASTER_DARK = v.RESIST_FIRE = v.MASTER_WATER = v.RESIST_WIND = 0.1f;
       },
       Element::All},
      {"four without wind",
       [](AttributeStaticData& v) { v.MASTER_LIGHT = v.MASTER_DARK = v.MASTER_FIRE = v.MASTER_WATER = 0.1f; },
       Element::Light},
      {"water before wind", [](AttributeStaticData& v) { v.MASTER_WIND = v.RESIST_WATER = 0.1f; }, Element::Water},
      {"only thunder", [](AttributeStaticData& v) { v.MASTER_THUNDER = 0.1f; }, Element::Thunder},
      {"negative counts as set", [](AttributeStaticData& v) { v.RESIST_FIRE = -0.1f; }, Element::Fire},
      {"only physical", [](AttributeStaticData& v) { v.MASTER_PHYSICAL = v.RESIST_PHYSICAL = 0.1f; }, Element::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AttributeStaticData v;
    c.set(v);
    EXPECT_EQ(v.GetElement(), c.expected);
  }
}

// Each column of R1 tests one rule: ATTACK 1 is too small to draw, DEFENSE 5 and CRT_RATE 0.2 are
// drawn, MAX_HP is 64-bit, DamageReduce is negative and SKILLUP is text.
TEST_F(AttributeTable, RandomCopyDrawsBelowEachValue) {
  ASSERT_TRUE(
      AttributeStaticData::InitStaticData("ID,ATTACK,DEFENSE,MAX_HP,CRT_RATE,DamageReduce,SKILLUP\n"
                                          "R1,1,5,900,0.2,-0.1,S1\n",
                                          false));
  // With getTop the drawable fields keep their full values, and the others are still left out.
  AttributeStaticData top = AttributeStaticData::CreateRandomAttributeByStaticData("R1", true);
  EXPECT_EQ(NonDefaultFields(top), "DEFENSE=5 CRT_RATE=0.2");

  // A fixed seed makes the 200 draws repeatable, so the check on both ends cannot fail by chance
  // from run to run.
  MathHelper::Seed(14);
  bool sawOne = false;
  bool sawFour = false;
  for (int i = 0; i < 200; ++i) {
    AttributeStaticData r = AttributeStaticData::CreateRandomAttributeByStaticData("R1", false);
    ASSERT_EQ(r.ATTACK, 0);
    ASSERT_GE(r.DEFENSE, 1);
    // The row's own 5 must not come up, because the upper bound is exclusive.
    ASSERT_LE(r.DEFENSE, 4);
    ASSERT_GE(r.CRT_RATE, 0.0f);
    ASSERT_LT(r.CRT_RATE, 0.2f);
    ASSERT_EQ(r.MAX_HP, 0);
    ASSERT_EQ(r.DamageReduce, 0.0f);
    sawOne = sawOne || r.DEFENSE == 1;
    sawFour = sawFour || r.DEFENSE == 4;
  }
  // Seeing both 1 and 4 shows that the draw reaches each end of its range; the bounds alone would
  // also pass for a constant 2.
  EXPECT_TRUE(sawOne && sawFour);
  EXPECT_EQ(NonDefaultFields(AttributeStaticData::CreateRandomAttributeByStaticData("none", false)), "");
}

TEST(AttributeHelpers, ParseNumbersAndTagColours) {
  EXPECT_EQ(AttributeStaticData::GetInt("42"), 42);
  // A fraction is rejected as a whole and gives 0; it is not cut to 4.
  EXPECT_EQ(AttributeStaticData::GetInt("4.2"), 0);
  EXPECT_EQ(AttributeStaticData::GetInt("x"), 0);
  EXPECT_EQ(AttributeStaticData::GetFloat("0.25"), 0.25f);
  EXPECT_EQ(AttributeStaticData::GetFloat("abc"), 0.0f);
  // Half of 255 is 127.5, which rounds to 128, or 80 in hex. The alpha of 0.3 leaves no trace in
  // the tag.
  EXPECT_EQ(AttributeStaticData::AddElementColorTag("Fire", engine::Color(1.0f, 0.5f, 0.0f, 0.3f)),
            "<color=#FF8000>Fire</color>");
}

}  // namespace
