/*
 * Exercises the skill, trigger and effect tables together, and the cast record that refers to a
 * skill row. Tests load small CSV texts into the static tables with a forced load, or fill a lone
 * skill object by hand, and then check lookups and derived values. The tables are shared, so row
 * pointers and references are taken after the load they belong to and are stale after the next
 * one. The launch and silence tests add characters, attributes and statuses on top.
 */
#include "battle/model/SkillEffectTriggerStaticData.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/model/UseSkillInfo.h"
#include "battle/model/testing/BattleModelFixture.h"
#include "engine/runtime/WallClock.h"
#include "foundation/core/DateTime.h"
#include "foundation/core/TimeHelper.h"
#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using battle_testing::BattleModelTest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Element = AttributeStaticData::Element;

// Reduces the triggers to their numbers, keeping the order, so that a test can compare the order
// alone.
std::vector<int32_t> Indexes(const std::vector<const SkillTriggerStaticData*>& triggers) {
  std::vector<int32_t> out;
  for (const SkillTriggerStaticData* t : triggers) out.push_back(t->INDEX);
  return out;
}

using SkillTables = BattleModelTest;

TEST_F(SkillTables, ZeroAndEmptyCellsKeepTheDefaults) {
  // The last cell is empty and TYPE is "0"; both fields end up at the values the struct starts
  // with.
  ASSERT_TRUE(SkillStaticData::InitStaticData("ID,TYPE,PROPERTY\n1,0,\n", true));
  ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(
      "SKILL_ID,INDEX,PROBABILITY,DMG_RATE\n1,1,0,1.5\n1,2,,0\n1,3,0.25,\n", true));

  const SkillStaticData* skill = SkillStaticData::GetStaticData("1");
  ASSERT_NE(skill, nullptr);
  EXPECT_EQ(skill->TYPE, "0");
  EXPECT_THAT(skill->TYPEs(), ElementsAre("0"));
  EXPECT_EQ(skill->PROPERTY, 0);
  // An empty list cell splits into one empty id, not into an empty list, so readers of these lists
  // have to cope with "".
  EXPECT_THAT(skill->StatusList(), ElementsAre(""));

  // A "0" or empty chance is no chance of 0: the trigger always adds its
  // statuses.
  EXPECT_EQ(SkillTriggerStaticData::GetStaticData("1", 1)->PROBABILITY, 1.0f);
  EXPECT_EQ(SkillTriggerStaticData::GetStaticData("1", 2)->PROBABILITY, 1.0f);
  // A chance other than 0 is taken as written.
  EXPECT_EQ(SkillTriggerStaticData::GetStaticData("1", 3)->PROBABILITY, 0.25f);
  EXPECT_EQ(SkillTriggerStaticData::GetStaticData("1", 1)->DMG_RATE, 1.5f);
  // The way back from a trigger to its skill gives the very row in the skill table, not a copy.
  EXPECT_EQ(SkillTriggerStaticData::GetStaticData("1", 2)->SkillStaticData(), skill);
}

TEST_F(SkillTables, ARepeatedTriggerIndexKeepsTheLaterRowOnce) {
  ASSERT_TRUE(SkillStaticData::InitStaticData("ID\nA\nB\n", true));
  // The rows of A are out of order on purpose, and index 2 comes twice.
  ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(
      "SKILL_ID,INDEX,MISSILE_NAME\nA,3,third\nA,1,first\nA,2,old\nA,2,new\nX,1,orphan\n", true));

  const SkillStaticData* a = SkillStaticData::GetStaticData("A");
  EXPECT_THAT(Indexes(a->GetTriggerStaticDataList()), ElementsAre(1, 2, 3));
  EXPECT_EQ(a->GetTriggerStaticData(2)->MISSILE_NAME, "new");
  // Four lines for A leave three rows, because the second line with index 2 took the place of the
  // first.
  EXPECT_EQ(SkillTriggerStaticData::StaticDataMap().get("A")->size(), 3u);

  // A skill without rows: no list, no trigger of any number.
  const SkillStaticData* b = SkillStaticData::GetStaticData("B");
  EXPECT_THAT(b->GetTriggerStaticDataList(), IsEmpty());
  EXPECT_EQ(b->GetTriggerStaticData(1), nullptr);
  // A trigger of a skill without a row is kept and has no skill.
  EXPECT_EQ(SkillTriggerStaticData::GetStaticData("X", 1)->SkillStaticData(), nullptr);
}

TEST_F(SkillTables, AreReplacedWholeOnlyWhenForced) {
  ASSERT_TRUE(SkillTriggerStaticData::InitStaticData("SKILL_ID,INDEX\nA,1\nA,2\n", true));
  // Even within one text the later line wins, so fx_b is the effect to look for below.
  ASSERT_TRUE(SkillEffectTriggerStaticData::InitStaticData("SkillID,Index,Effect\nA,1,fx_a\nA,1,fx_b\n", true));

  // Without force a filled table makes the load return true before it reads the text, so success
  // does not mean that the new rows are in.
  ASSERT_TRUE(SkillTriggerStaticData::InitStaticData("SKILL_ID,INDEX\nB,1\n", false));
  ASSERT_TRUE(SkillEffectTriggerStaticData::InitStaticData("SkillID,Index,Effect\nB,1,fx_c\n", false));
  EXPECT_NE(SkillTriggerStaticData::GetStaticData("A", 2), nullptr);
  EXPECT_EQ(SkillTriggerStaticData::GetStaticData("B", 1), nullptr);
  EXPECT_EQ(SkillEffectTriggerStaticData::GetStaticData("A", 1)->Effect, "fx_b");

  // With force the old rows go first: A disappears although the new text says nothing about it.
  ASSERT_TRUE(SkillTriggerStaticData::InitStaticData("SKILL_ID,INDEX\nB,1\n", true));
  ASSERT_TRUE(SkillEffectTriggerStaticData::InitStaticData("SkillID,Index,Effect\nB,1,fx_c\n", true));
  EXPECT_EQ(SkillTriggerStaticData::GetStaticData("A", 2), nullptr);
  EXPECT_NE(SkillTriggerStaticData::GetStaticData("B", 1), nullptr);
  EXPECT_EQ(SkillEffectTriggerStaticData::GetStaticData("A", 1), nullptr);
  EXPECT_EQ(SkillEffectTriggerStaticData::GetStaticData("B", 1)->Effect, "fx_c");

  // A text without a header empties the table.
  EXPECT_FALSE(SkillTriggerStaticData::InitStaticData("", true));
  EXPECT_TRUE(SkillTriggerStaticData::StaticDataMap().empty());
}

// One TYPE text with the answers expected from its three readers: the number, the element and the
// split codes.
struct ElementCase {
  std::string TYPE;
  int32_t Element;
  ::Element Type;
  std::vector<std::string> TYPEs;
};

TEST_F(SkillTables, ElementCodesReadTheWholeText) {
  // Thunder and wind change places between the two enumerations.
  const std::vector<ElementCase> cases = {
      {"13", 13, Element::Thunder, {"13"}}, {"14", 14, Element::Wind, {"14"}},  {"8", 8, Element::Physical, {"8"}},
      {"9", 9, Element::Light, {"9"}},      {"12", 12, Element::Water, {"12"}}, {"13-2", 0, Element::All, {"13", "2"}},
      {"4", 4, Element::All, {"4"}},        {"0", 0, Element::All, {"0"}},      {"", 0, Element::All, {""}},
  };
  // "4" and "13-2" show how the readers differ. "4" is a valid number but names no element of the
  // skill screens, while "13-2" has two codes and so gives neither a number nor a single element.
  for (const ElementCase& c : cases) {
    SCOPED_TRACE("TYPE \"" + c.TYPE + "\"");
    // Each case needs a fresh row, because the split list is cached on first use and would not
    // follow a later change of TYPE.
    SkillStaticData skill;
    skill.TYPE = c.TYPE;
    EXPECT_EQ(skill.Element(), c.Element);
    EXPECT_EQ(skill.Type(), c.Type);
    EXPECT_EQ(skill.TYPEs(), c.TYPEs);
  }
}

TEST_F(SkillTables, IsBUFFComparesCodesWithMemberNames) {
  // Codes are split first, so "9-Wind_Buff" counts through its second code. Numbers such as "2"
  // don't match, and neither does a name in another case or one outside the buff members.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"2", false},          {"1-7", false},  {"Light_Buff", true}, {"9-Wind_Buff", true}, {"Light_Debuff", false},
      {"light_buff", false}, {"None", false},
  };
  for (const auto& [type, buff] : cases) {
    SkillStaticData skill;
    skill.TYPE = type;
    EXPECT_EQ(skill.IsBUFF(), buff) << type;
  }
}

TEST_F(SkillTables, TypeNameBreaksAfterEveryCodeThatDiffersFromTheLast) {
  // The texts are found by the prefix plus the code, so 9 and 10 need one entry each.
  SetTexts({{"UI_Skill_Type_9", "Light"}, {"UI_Skill_Type_10", "Dark"}});
  SkillStaticData skill;
  skill.TYPE = "9-10";
  EXPECT_EQ(skill.TypeName(), "Light\nDark");
  SkillStaticData repeated;
  repeated.TYPE = "9-10-9";
  // The first 9 equals the last code and gets no break, 10 differs and gets one, and the closing 9
  // gets none.
  EXPECT_EQ(repeated.TypeName(), "LightDark\nLight");
}

TEST_F(SkillTables, DerivedProperties) {
  SetTexts({{"SK_N", "Slash"}, {"SK_T", "Cuts"}});
  // Row 1 fills every column. Row 2 leaves most cells empty to show the defaults, with a PROPERTY
  // that is not 2 and a negative hurt rate.
  ASSERT_TRUE(SkillStaticData::InitStaticData(
      "ID,SKILL_NAME,SKILL_TIP,SPRateOnUI,ICON,PROPERTY,CAN_ROTATE,CAN_MOVE,INVINCIBILITY,AnimationKey_Start,"
      "AnimationKey_Fire,STATUS_IDs,Remove_Status,VersionControl,HurtRateOnUI,HurtConstRateOnUI\n"
      "1,SK_N,SK_T,SK_SP,Skill_1,2,1,2,1,Hero/Sword/Start_1,Fire_1,S1-S2,R1,3-5,1.5,0.3\n"
      "2,,,,,5,,1,,,,,,,-0.5,\n",
      true));
  const SkillStaticData& a = *SkillStaticData::GetStaticData("1");
  EXPECT_EQ(a.NAME(), "Slash");
  EXPECT_EQ(a.TIP(), "Cuts");
  // SK_SP was given no text, so the key itself comes back.
  EXPECT_EQ(a.SPRateTip(), "SK_SP");
  EXPECT_EQ(a.IconFullName(), "Icon/Item/Skill/Skill_1");
  EXPECT_EQ(a.ShortAnimationKeyName_Start(), "Start_1");
  // This key has no slash and is returned whole; the casting key has no column here and stays
  // empty.
  EXPECT_EQ(a.ShortAnimationKeyName_Fire(), "Fire_1");
  EXPECT_EQ(a.ShortAnimationKeyName_Casting(), "");
  EXPECT_TRUE(a.IsChargeSkill());
  EXPECT_TRUE(a.CanRotate());
  EXPECT_FALSE(a.CanMove());  // 2 is not 1
  EXPECT_TRUE(a.IsInvincibility());
  EXPECT_THAT(a.StatusList(), ElementsAre("S1", "S2"));
  EXPECT_THAT(a.RemoveStatusList(), ElementsAre("R1"));
  EXPECT_THAT(a.NetStatusList(), ElementsAre(""));
  EXPECT_THAT(a.VersionList(), ElementsAre("3", "5"));
  // 1.5 * 101 + 0.3 = 151.8
  EXPECT_EQ(a.HurtOnUI(101.0f), 151);

  const SkillStaticData& b = *SkillStaticData::GetStaticData("2");
  EXPECT_FALSE(b.IsChargeSkill());
  EXPECT_TRUE(b.CanMove());
  // An empty ICON still yields the folder path, so a non-empty result does not mean that there is
  // an icon.
  EXPECT_EQ(b.IconFullName(), "Icon/Item/Skill/");
  EXPECT_EQ(b.NAME(), "");
  // -0.5 * 1 + 0 = -0.5, which rounds down to -1.
  EXPECT_EQ(b.HurtOnUI(1.0f), -1);
}

TEST_F(SkillTables, LookupsByComboGenreAndCharacter) {
  SetTexts({{"N_11", "Fire Slash"}});
  // Rows 11 and 12 share group 1 and step 2, so the lookup has to choose between them. Row 20 has
  // no combo and no name.
  ASSERT_TRUE(SkillStaticData::InitStaticData(
      "ID,SKILL_NAME,COMBO_GROUP,COMBO_STEP\n10,,1,1\n11,N_11,1,2\n12,,1,2\n20,,,\n", true));
  // 99 and 98 have no skill row and should drop out of the lists.
  ASSERT_TRUE(CharacterStaticData::InitStaticData("ID,TYPE,NormalSkills,Skills\nH,3,10-99,11-20-98\n", true));
  const CharacterStaticData& hero = *CharacterStaticData::GetStaticData("H");

  // Row 11 stands before row 12 in the table and wins.
  EXPECT_EQ(SkillStaticData::GetSkillDataByComboGroup(1, 2)->ID, "11");
  EXPECT_EQ(SkillStaticData::GetSkillDataByComboGroup(2, 1), nullptr);
  EXPECT_EQ(SkillStaticData::GetFirstStaticDataByGenre("20")->ID, "20");

  std::vector<std::string> ids;
  for (const SkillStaticData* row : SkillStaticData::GetFirstStaticDataByGenreList({"20", "missing", "10"}))
    ids.push_back(row->ID);
  // The order is that of the request, not of the table, and the unknown ID leaves no null behind.
  EXPECT_THAT(ids, ElementsAre("20", "10"));

  ids.clear();
  for (const SkillStaticData* row : SkillStaticData::GetCreateRoleAutoLearnSkillList(hero)) ids.push_back(row->ID);
  // The normal skills come first, then the others: 10, then 11 and 20.
  EXPECT_THAT(ids, ElementsAre("10", "11", "20"));

  // Row 10 is a normal skill of the hero and yet not in the picker, so this list is narrower than
  // the one for a new hero.
  EXPECT_THAT(SkillStaticData::GetIDNameList(hero), ElementsAre("0-NONE", "11-Fire Slash", "20-"));
}

// Attribute rows give the hit-fly value and the weight; the source is
// character S, the targets L (weight 15) and H (weight 14).
class TargetCanUseSkill : public BattleModelTest {
 protected:
  void SetUp() override {
    BattleModelTest::SetUp();
    // The source has a hit-fly value of 5, character L a weight of 14 and H a weight of 15. A
    // FLY_VALUE of 10 therefore lies exactly on the limit of H and one above that of L.
    ASSERT_TRUE(
        AttributeStaticData::InitStaticData("ID,HitFlyValue,WEIGHT\nA_SRC,5,\nA_LIGHT,,14\nA_HEAVY,,15\n", true));
    ASSERT_TRUE(
        CharacterStaticData::InitStaticData("ID,TYPE,ATTRIBUTE_ID\nS,3,A_SRC\nL,2,A_LIGHT\nH,2,A_HEAVY\n", true));
    ASSERT_TRUE(StatusStaticData::InitStaticData("ID,LIMIT_TYPE\nST_ROOT,1\nST_SILENCE,2\nST_STUN,3\n", true));
    source.Init("S");
    light.Init("L");
    heavy.Init("H");
  }

  // Takes the trigger lines of skill K, each ending in a line break, and replaces both tables, so
  // nothing carries over from an earlier call. The load checks are EXPECT because the ASSERT
  // macros can't be used in a function that returns a value.
  bool Check(const std::string& triggers, const CharacterData& target) {
    EXPECT_TRUE(SkillStaticData::InitStaticData("ID\nK\n", true));
    EXPECT_TRUE(SkillTriggerStaticData::InitStaticData("SKILL_ID,INDEX,FLY_VALUE,STATUS_IDs\n" + triggers, true));
    return SkillStaticData::GetStaticData("K")->IsTargetCanUseSkill(source, target);
  }

  CharacterData source;
  CharacterData light;
  CharacterData heavy;
};

TEST_F(TargetCanUseSkill, FailsWhenATriggerLaunchesOrSilencesTheTarget) {
  // 10 + 5 reaches a weight of 15 without exceeding it.
  EXPECT_TRUE(Check("K,1,10,\n", heavy));
  EXPECT_FALSE(Check("K,1,10,\n", light));
  // The first trigger has no FLY_VALUE and passes with 0 + 5; the second reaches 15.5 and fails
  // the skill, so a passing trigger does not end the search.
  EXPECT_FALSE(Check("K,1,,\nK,2,10.5,\n", heavy));
  // Statuses: only the skill bit forbids, and a missing row forbids nothing.
  EXPECT_TRUE(Check("K,1,,ST_ROOT-NOPE\n", heavy));
  // The forbidding status sits on the second trigger, behind one that is allowed.
  EXPECT_FALSE(Check("K,1,,ST_ROOT\nK,2,,ST_SILENCE\n", heavy));
  // An unknown id is skipped and the ids after it are still looked at.
  EXPECT_FALSE(Check("K,1,,NOPE-ST_STUN\n", heavy));
  // A skill without triggers never stops the target.
  EXPECT_TRUE(Check("", light));
}

TEST_F(TargetCanUseSkill, TheWeightIsTheTargetsBattleSumWithItsStatuses) {
  // A forced load replaces the whole table, so the rows from SetUp are repeated here with the
  // anchor row added.
  ASSERT_TRUE(AttributeStaticData::InitStaticData(
      "ID,HitFlyValue,WEIGHT\nA_SRC,5,\nA_LIGHT,,14\nA_HEAVY,,15\nA_ANCHOR,,1\n", true));
  ASSERT_TRUE(StatusStaticData::InitStaticData("ID,STACK_TYPE,ATTRIBUTE_ID\nST_ANCHOR,S_ANCHOR,A_ANCHOR\n", true));
  auto anchor = std::make_shared<StatusData>(engine::Ref<engine::Component>(), "ST_ANCHOR", "");
  light.AddStatus(anchor);
  // The anchor lifts the weight from 14 to 15, and 10 + 5 no longer exceeds it. Without the status
  // the same trigger line launches this target.
  EXPECT_TRUE(Check("K,1,10,\n", light));
}

using UseSkillInfoTest = BattleModelTest;

TEST_F(UseSkillInfoTest, StampsTheGameClockAndKeepsTheFirstRowFound) {
  // The clock is set to a chosen time so that the stamp taken in the constructor can be compared
  // with a later reading.
  engine::WallClock::Set(engine::SysMillis(std::chrono::milliseconds(1'700'000'000'123)));
  ASSERT_TRUE(SkillStaticData::InitStaticData("ID\nA\nB\n", true));

  UseSkillInfo cast("Missing", engine::Vector3(1, 2, 3));
  EXPECT_EQ(cast.Ticks, TimeHelper::NowTime().ticks());
  EXPECT_EQ(cast.Direction.y, 2.0f);
  EXPECT_EQ(cast.TargetCharacterControl.get(), nullptr);

  // Not found is not kept; found is, whatever SkillID says afterwards.
  EXPECT_EQ(cast.SkillStaticData(), nullptr);
  // The failed lookup above was not remembered, so the new SkillID gets its own search.
  cast.SkillID = "A";
  EXPECT_EQ(cast.SkillStaticData(), SkillStaticData::GetStaticData("A"));
  cast.SkillID = "B";
  EXPECT_EQ(cast.SkillStaticData()->ID, "A");

  // A reload hands out the reloaded row.
  ASSERT_TRUE(SkillStaticData::InitStaticData("ID,CD_TIME\nA,4\n", true));
  // SkillID still says B, which the new text lacks, so the answer comes from the skill found
  // first. It has the new cooldown, which a row pointer kept from before the reload could not
  // supply.
  EXPECT_EQ(cast.SkillStaticData()->CD_TIME, 4.0f);
  // The clock is shared by the whole program, so it is put back for the tests that follow.
  engine::WallClock::UseSystemClock();
}

}  // namespace
