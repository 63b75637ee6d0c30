/*
 * Exercises the battle side of CharacterData: statuses, HP and shields, element rates, immunity,
 * skill rates, equipment and rune sets, and the power gauge. The fixture fills small static tables
 * and then builds a hero and a monster from them, so the expected numbers follow from the rows in
 * SetUp or from rows a test adds itself. Many tests add a status and read its effect back through
 * HP, attributes, shield or rates. Others write straight into the attribute sum to set just the
 * fields a formula needs.
 */
#include "hero/model/CharacterData.h"

#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusStaticData.h"
#include "hero/model/testing/CharacterDataFixture.h"
#include "items/model/EquipClassStaticData.h"
#include "items/model/EquipStaticData.h"
#include "items/model/EquipsetStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using chardata_testing::CharacterDataTest;
using hero_testing::Fill;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A hero (7) and a monster (m) of 1000 HP, and statuses that stack, heal,
// raise max HP, shield, resist and fill the power gauge.
class CharacterBattle : public CharacterDataTest {
 protected:
  void SetUp() override {
    CharacterDataTest::SetUp();
    // HPUP raises max HP by a share and HPFLAT by a fixed amount, so HPUP on top of BASE gives
    // 1000 * 1.2 = 1200. FREEZE holds one of the two limit types that BOTH holds, to tell partial
    // from full immunity.
    Fill<AttributeStaticData>(
        "ID,MAX_HP,HP_RATE,ImmunityStatusAnimationLimitType\n"
        "BASE,1000,,\n"
        "HPUP,,0.2,\n"
        "HPFLAT,500,,\n"
        "BOTH,,,Freeze-Daze\n"
        "FREEZE,,,Freeze\n");
    // The row "empty" names no attribute row, so its max HP is 0 until a status adds some. The
    // hero has an element and the monster has none, which the test of the caster's element relies
    // on.
    Fill<CharacterStaticData>(
        "ID,TYPE,ATTRIBUTE_ID,NormalSkills,PowerUpSkill,Element\n"
        "7,3,BASE,N1-N2-N3,POW,11\n"
        "m,2,BASE,,,\n"
        "empty,2,,,,\n");
    // OWN, DUO and POW have no LevelGroup, so no level rate applies to them. Only N1 has a hit
    // count, which leaves N2 as the case of a blank one.
    ASSERT_TRUE(SkillStaticData::InitStaticData(
        "ID,LevelGroup,PROPERTY,HitCount,STATUS_IDs,TYPE,IsOverwriteByCharacter\n"
        "N1,G,4,2,,,\n"
        "N2,G,,,,,\n"
        "N3,G,,,,,\n"
        "S1,G,,,,,\n"
        "POW,,,,POWST,,\n"
        "OWN,,,,,4,1\n"
        "DUO,,,,,11-12,\n",
        true));
    // Rows with the same STACK_TYPE compete for one place in StatusMap: ST3 and ST1 share A, four
    // rows share SH and the two resists share R. All have STACK_LEVEL 1, and at equal level the
    // newcomer replaces the one held.
    ASSERT_TRUE(StatusStaticData::InitStaticData(
        "ID,STACK_TYPE,STACK_LEVEL,STACK_COUNT,ATTRIBUTE_ID,HealHPRate,PowerValue,HPShell,HitCountShell,"
        "ShellElements,RESISTANCE_TYPE\n"
        "ST3,A,1,3,,,,,,,\n"
        "ST1,A,1,1,,,,,,,\n"
        "HPUP,H,1,1,HPUP,,,,,,\n"
        "HPFLAT,H,1,1,HPFLAT,,,,,,\n"
        "HEAL,HEAL,1,1,,0.2,,,,,\n"
        "SH100,SH,1,1,,,,100,,,\n"
        "HIT2,SH,1,1,,,,,2,,\n"
        "SH11,SH,1,1,,,,100,,11,\n"
        "NOSH,SH,1,1,,,,,,,\n"
        "RES11,R,1,1,,,,,,,11\n"
        "RES1112,R,1,1,,,,,,,11-12\n"
        "POWST,P,1,1,,,,,,,\n"
        "GAUGE,G,1,1,,,30,,,,\n"
        "IMM,I,1,1,BOTH,,,,,,\n"
        "HALF,I2,1,1,FREEZE,,,,,,\n",
        true));
    Fill<SkillLevelGroupStaticData>("Group,Level,Rate\nG,1,1.0\nG,2,1.5\nG,3,2.0\nG,4,2.5\n");
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE,SValue\nMaxPowerValue,100,\n", true));
    // Init comes after the tables because the characters are built from their rows. The monster
    // alone is brought to full HP, 1000; no test here reads the hero's HP.
    hero.Init("7");
    monster.Init("m");
    monster.ResetHP();
  }

  std::vector<std::pair<std::string, int32_t>> ended;
  // Notes the ID and stack count of a status that ends. Googletest builds a new fixture for each
  // test, so the list starts empty.
  CharacterData::StatusEndCallback onEnd = [this](const std::string& id, int32_t count) {
    ended.emplace_back(id, count);
  };
  CharacterData hero;
  CharacterData monster;
};

TEST_F(CharacterBattle, AStackingStatusStopsAtItsCountAndTakesTheNewestEndTime) {
  std::shared_ptr<StatusData> first = Status("ST3", 1.0f);
  monster.AddStatus(first, onEnd);
  for (float end : {2.0f, 3.0f, 4.0f}) {
    // Four additions in all, with end times 1 to 4, meet a limit of 3 stacks: the count stops at 3
    // while the end time still moves on to 4.
    std::shared_ptr<StatusData> again = Status("ST3", end);
    // AddStatus changes the caller's pointer, so "again" no longer points to the object made above
    // but to the one the monster holds.
    monster.AddStatus(again, onEnd);
    EXPECT_EQ(again, first) << "the caller goes on with the held status";
  }
  EXPECT_EQ(first->StackCount, 3);
  EXPECT_EQ(first->EndTime, 4.0f);
  EXPECT_THAT(ended, IsEmpty());

  // ST1 has the stack type of ST3 but is another status, so it pushes ST3 out. All 3 stacks end in
  // one callback, not in three.
  std::shared_ptr<StatusData> single = Status("ST1", 9.0f);
  monster.AddStatus(single, onEnd);
  EXPECT_THAT(ended, ElementsAre(std::pair<std::string, int32_t>("ST3", 3)));
  ASSERT_TRUE(monster.StatusMap.Contains("A"));
  EXPECT_EQ(*monster.StatusMap.Find("A"), single);

  monster.RemoveStatus(*single, onEnd);
  EXPECT_FALSE(monster.StatusMap.Contains("A"));
  EXPECT_EQ(ended.back(), (std::pair<std::string, int32_t>("ST1", 1))) << "a last stack reports 1";
}

TEST_F(CharacterBattle, MaxHPStatusesCarryTheShareOfHPOver) {
  // 500 of 1000 is one half, and half of the raised max of 1200 is 600. Removal goes the same way
  // back: 600 of 1200 becomes 500 of 1000.
  monster.DirectSetHP(500);
  std::shared_ptr<StatusData> up = Status("HPUP");
  monster.AddStatus(up);
  EXPECT_EQ(monster.Attr.MAX_HP(), 1200);
  EXPECT_EQ(monster.NowHP(), 600);
  monster.RemoveStatus(*up, onEnd);
  EXPECT_EQ(monster.NowHP(), 500);

  // Without a max HP to take a share of, HP stays within the new max.
  for (const auto& [start, after] : std::vector<std::pair<int64_t, int64_t>>{{300, 300}, {900, 500}}) {
    CharacterData bare;
    bare.Init("empty");
    // The value is kept although the max is still 0; it is only fitted to a max when the status
    // changes that max.
    bare.DirectSetHP(start);
    std::shared_ptr<StatusData> flat = Status("HPFLAT");
    bare.AddStatus(flat);
    EXPECT_EQ(bare.NowHP(), after) << start;
    bare.RemoveStatus(*flat, onEnd);
    EXPECT_EQ(bare.NowHP(), 0) << start << ": a share of a new max of 0";
  }
}

TEST_F(CharacterBattle, AHealingStatusAddsItsShareOfMaxHPUpToTheMax) {
  // The status heals 0.2 * 1000 = 200 at once: 500 becomes 700, while 900 would become 1100 and is
  // cut to 1000.
  for (const auto& [start, after] : std::vector<std::pair<int64_t, int64_t>>{{500, 700}, {900, 1000}}) {
    CharacterData target;
    target.Init("m");
    target.DirectSetHP(start);
    std::shared_ptr<StatusData> heal = Status("HEAL");
    target.AddStatus(heal);
    EXPECT_EQ(target.NowHP(), after) << start;
  }
}

TEST_F(CharacterBattle, ShieldsTakeDamageByTheirKind) {
  // Change is the signed amount handed to AddHP, and Passed is what AddHP returns: the part that
  // got past the shield.
  struct Hit {
    int64_t Change;
    int32_t Element;
    int64_t Passed;
  };
  struct Case {
    std::string Shield;
    std::vector<Hit> Hits;
    int32_t Left;
  };
  // SH100 takes 100 of the 300 and lets 200 through. HIT2 swallows two hits whatever their size,
  // and the third lands in full. SH11 stops a hit of element 12 without losing any value, but pays
  // for element 11: 100 - 80 leaves 20, so 10 of the next 30 pass. Healing goes past a shield
  // untouched, and the 40 after it leave 60.
  const std::vector<Case> cases = {
      {"SH100", {{-300, 0, -200}}, 0},
      {"HIT2", {{-50, 0, 0}, {-50, 0, 0}, {-50, 0, -50}}, 0},
      {"SH11", {{-80, 12, 0}}, 100},
      {"SH11", {{-80, 11, 0}, {-30, 11, -10}}, 0},
      {"SH100", {{250, 0, 250}, {-40, 0, 0}}, 60},
  };
  for (const Case& c : cases) {
    CharacterData target;
    target.Init("m");
    target.DirectSetHP(900);
    std::shared_ptr<StatusData> shield = Status(c.Shield);
    target.AddStatus(shield);
    ASSERT_EQ(target.ShellStatus, shield) << c.Shield;
    int64_t hp = 900;
    for (const Hit& hit : c.Hits) {
      EXPECT_EQ(target.AddHP(hit.Change, hit.Element), hit.Passed) << c.Shield << " " << hit.Change;
      // The returned amount is not cut to the HP range: healing 250 at 900 HP returns 250 though
      // HP rises by 100 only. The expected HP is therefore clamped here.
      hp = std::clamp<int64_t>(hp + hit.Passed, 0, 1000);
      EXPECT_EQ(target.NowHP(), hp) << c.Shield << " " << hit.Change;
    }
    EXPECT_EQ(target.ShellValue(), c.Left) << c.Shield;
    EXPECT_EQ(target.HaveShell(), c.Left > 0) << c.Shield;
  }

  std::shared_ptr<StatusData> shield = Status("SH100");
  monster.AddStatus(shield);
  // The shield takes its 100 first, and the remaining 4900 is returned whole although the monster
  // has just 1000 HP to lose.
  EXPECT_EQ(monster.AddHP(-5000, 0), -4900);
  EXPECT_EQ(monster.NowHP(), 0) << "never below 0";
  EXPECT_EQ(monster.ShellStatus, shield) << "a worn-out shield stays until it is removed";
  // A worn-out shield can be given value again because its status is still held. Removing the
  // status ends the shield even with 30 left.
  monster.DirectSetShellValue(30);
  EXPECT_EQ(monster.ShellValue(), 30);
  monster.RemoveStatus(*shield, onEnd);
  EXPECT_EQ(monster.ShellStatus, nullptr);
}

TEST_F(CharacterBattle, AShieldReplacedByAnotherKindOfStatusStopsShielding) {
  std::shared_ptr<StatusData> shield = Status("SH100");
  monster.AddStatus(shield);
  // NOSH has the stack type of the shield but neither a shell value nor a hit count, so it takes
  // the shield's place without shielding and the next 100 damage lands in full.
  std::shared_ptr<StatusData> plain = Status("NOSH");
  monster.AddStatus(plain, onEnd);
  EXPECT_EQ(monster.ShellStatus, nullptr);
  EXPECT_FALSE(monster.HaveShell());
  EXPECT_EQ(monster.AddHP(-100, 0), -100);
}

TEST_F(CharacterBattle, ElementRatesOfMasteriesAgainstResists) {
  CharacterData source;
  source.Init("m");
  AttributeStaticData& mastery = source.Attr.AttributeStaticData();
  mastery.MASTER_FIRE = 0.5f;
  mastery.MASTER_WATER = 0.2f;
  mastery.MASTER_LIGHT = 0.3f;
  monster.Attr.AttributeStaticData().RESIST_FIRE = 0.0f;
  monster.Attr.AttributeStaticData().RESIST_WATER = 1.5f;

  struct Case {
    std::vector<std::string> Types;
    bool OnSelf;
    bool Average;
    float Rate;
  };
  // On another target, type 11 gives 0.5 - 0 and type 12 gives 0.2 - 1.5 = -1.3, held at -1;
  // together -0.5, or -0.25 averaged over two types. On oneself, types 2 and 4 do not add up: of
  // 0.3 and 0.5 the 0.5 remains, and averaging halves it to 0.25. A 0 in the list gives the full
  // rate of 1, even next to 11.
  const std::vector<Case> cases = {
      {{"11", "12"}, false, false, -0.5f}, {{"11", "12"}, false, true, -0.25f}, {{"8"}, false, false, 0.0f},
      {{"0", "11"}, false, false, 1.0f},   {{"1"}, true, false, 1.0f},           {{"0"}, true, true, 1.0f},
      {{"2", "4"}, true, false, 0.5f},     {{"2", "4"}, true, true, 0.25f},      {{"5"}, false, false, 0.0f},
      {{"99"}, false, true, 0.0f},
  };
  for (const Case& c : cases) {
    const CharacterData& target = c.OnSelf ? source : monster;
    EXPECT_EQ(target.GetElementDamageRate(&source, c.Types, c.Average), c.Rate)
        << ::testing::PrintToString(c.Types) << (c.OnSelf ? " on oneself" : " on another");
  }
  EXPECT_EQ(monster.GetElementDamageRate(nullptr, std::vector<std::string>{"11"}, false), 1.0f) << "no source";

  std::vector<std::string> lines;
  CharacterData::LogCallback log = [&](const std::string& line) { lines.push_back(line); };
  // The log follows the order of the types, so the expected lines would change places if the list
  // did.
  source.GetElementDamageRate(&source, {"2", "4", "1"}, false, log);
  EXPECT_THAT(lines, ElementsAre("MagicDamageRate0.3 = MASTER_LIGHT 0.3", "MagicDamageRate 0.5 = MASTER_FIRE 0.5",
                                 "MagicDamageRate 1 = Physical_Buff"));

  lines.clear();
  std::shared_ptr<StatusData> resist = Status("RES11");
  monster.AddStatus(resist);
  // Written again after AddStatus, so that the rate below does not depend on whether adding a
  // status rebuilds the attribute sum.
  monster.Attr.AttributeStaticData().RESIST_WATER = 1.5f;
  // Type 12 gives -1 and type 8 adds nothing, so the total is -1. It is divided by two, as the
  // resisted 11 is counted and 8 is not, which makes -0.5.
  EXPECT_EQ(monster.GetElementDamageRate(&source, {"11", "12", "8"}, true, log), -0.5f)
      << "a resisted type counts without adding";
  EXPECT_THAT(lines, ElementsAre("免疫屬性 Fire_Debuff", "MagicDamageRate -1 = Physical_Debuff"));
}

TEST_F(CharacterBattle, ASkillThatTakesItsCastersElementUsesTheCharacterElementAndNeverAverages) {
  AttributeStaticData& mastery = hero.Attr.AttributeStaticData();
  mastery.MASTER_FIRE = 0.5f;
  mastery.MASTER_WATER = 0.25f;
  const SkillStaticData& own = *SkillStaticData::GetStaticData("OWN");
  const SkillStaticData& duo = *SkillStaticData::GetStaticData("DUO");
  EXPECT_EQ(monster.GetElementDamageRate(&hero, own, false), 0.5f) << "the hero's element 11 in place of the type 4";
  // Fire 0.5 plus water 0.25 is 0.75; an average over the two types would be 0.375.
  EXPECT_EQ(monster.GetElementDamageRate(&hero, duo, true), 0.75f) << "the averaging flag is not followed";
  CharacterData plain;
  plain.Init("m");
  plain.Attr.AttributeStaticData().MASTER_FIRE = 0.7f;
  EXPECT_EQ(plain.GetElementDamageRate(&plain, own, false), 0.7f) << "a caster without element keeps the type 4";
}

TEST_F(CharacterBattle, ImmunityNeedsEveryTypeResisted) {
  // An empty list must be ruled out on its own, since "every type is resisted" would hold for it
  // trivially. It is tried both without and with a resist held.
  EXPECT_FALSE(monster.IsImmunity(std::vector<std::string>{}));
  std::shared_ptr<StatusData> fire = Status("RES11");
  monster.AddStatus(fire);
  EXPECT_TRUE(monster.IsImmunity("11"));
  EXPECT_FALSE(monster.IsImmunity(std::vector<std::string>{"11", "12"}));
  EXPECT_FALSE(monster.IsImmunity(std::vector<std::string>{}));
  // This replaces RES11, which has the same stack type, so both resisted types come from the one
  // status.
  std::shared_ptr<StatusData> both = Status("RES1112");
  monster.AddStatus(both);
  EXPECT_TRUE(monster.IsImmunity(std::vector<std::string>{"11", "12"}));
  EXPECT_FALSE(monster.IsImmunity("")) << "an empty cell names no type";
}

TEST_F(CharacterBattle, ImmunityToAllBuffsComesFromABonusSkillsStatus) {
  // The check goes from the bonus skill to its statuses and on to their attribute rows. The IDs X
  // and "gone" have no rows and are passed over. B2 leads to Freeze alone, B1 through IMM to
  // Freeze and Daze.
  ASSERT_TRUE(BonusSkillStaticData::InitStaticData("ID,STATUS\nB1,gone-IMM\nB2,HALF\n", true));
  CharacterData half;
  half.Init("m");
  half.Attr.AttributeStaticData().BONUS_SKILL = "X-B2";
  EXPECT_FALSE(half.HasImmunityAllBuff()) << "freeze alone";
  CharacterData full;
  full.Init("m");
  full.Attr.AttributeStaticData().BONUS_SKILL = "B2-B1";
  EXPECT_TRUE(full.HasImmunityAllBuff());
}

TEST_F(CharacterBattle, SkillRatesTakeTheLearnedLevelAndNormalAttacksShareTheFirstOnes) {
  hero.UsedSkills = {{"N1", 2}, {"S1", 3}};
  hero.InitSkillByRole(nullptr);
  hero.LV = 1;
  // Each mention of a skill in SKILLUP is worth one level, so N1 goes from 2 to 4. N3 is not in
  // UsedSkills, yet as a normal attack it takes N1's level and so the rate 2.5.
  hero.Attr.AttributeStaticData().SKILLUP = "N1-N1";
  int32_t level = 0;
  EXPECT_EQ(hero.GetSkillRate(*SkillStaticData::GetStaticData("N3"), level), 2.5f);
  EXPECT_EQ(level, 4) << "N1's level 2 and two levels of bonus";
  EXPECT_EQ(hero.GetSkillRate(*SkillStaticData::GetStaticData("S1"), level), 2.0f);
  EXPECT_EQ(level, 3);
  EXPECT_EQ(hero.GetSkillRate(*SkillStaticData::GetStaticData("OWN"), level), 1.0f);
  EXPECT_EQ(level, 1) << "not learned: the character's level";

  // Steps count from 1, and 0 means that the skill is not a normal attack. The priority is the
  // PROPERTY of N1, or 0 without normal attacks.
  EXPECT_EQ(hero.GetNormalSkillStep("N3"), 3);
  EXPECT_EQ(hero.GetNormalSkillStep("S1"), 0);
  EXPECT_EQ(hero.NormalSkillPriority(), 4);
  EXPECT_EQ(monster.NormalSkillPriority(), 0);

  // N2 has a row and a level group, but the level comes from the first entry, which has no row, so
  // the rate falls back to 1.
  hero.NormalSkillList() = {"gone", "N2"};
  EXPECT_EQ(hero.GetSkillRate(*SkillStaticData::GetStaticData("N2"), level), 1.0f)
      << "the first normal attack has no row";
}

TEST_F(CharacterBattle, PlusRatesGoToTheSlotsSkillsSpreadOverTheirHits) {
  // The position in this list is the slot number: C1 belongs to N1, C3 to "gone" and C4 to N2. S1
  // in slot 2 gets no rate and so no entry.
  hero.UsedSkills = {{"N1", 1}, {"S1", 1}, {"gone", 1}, {"N2", 1}};
  AttributeStaticData& sum = hero.Attr.AttributeStaticData();
  sum.C1_PlusRate = 0.3f;
  sum.C3_PlusRate = 0.5f;
  sum.C4_PlusRate = 0.4f;
  sum.C5_PlusRate = 0.9f;
  hero.CalculatSkillPlusRate();
  EXPECT_EQ(hero.SkillPlusRate, (InsertionOrderedMap<float>{{"N1", 0.3f}, {"N2", 0.4f}}))
      << "slot 3's skill has no row, slot 5 has no skill";

  SkillTriggerStaticData trigger;
  trigger.SKILL_ID = "N1";
  EXPECT_EQ(hero.GetDamagePlusRate(trigger), 0.15f) << "two hits";
  trigger.SKILL_ID = "N2";
  EXPECT_EQ(hero.GetDamagePlusRate(trigger), 0.4f) << "no hit count: the whole rate";
  trigger.SKILL_ID = "S1";
  EXPECT_EQ(hero.GetDamagePlusRate(trigger), 0.0f);
}

TEST_F(CharacterBattle, TheFourExclusivePiecesOfOneSetGiveItsEffectsByTheirLowestColour) {
  Fill<ItemStaticData>("ID,TYPE,Color\ngold,2,4\nred,2,5\npurple,2,3\nblue,2,2\n");
  Fill<EquipClassStaticData>("ID,ExclusiveRole\ngold,7\nred,7\npurple,7\nblue,7\n");
  Fill<EquipStaticData>("ID,SetID\nE,S\nF,T\n");
  Fill<EquipsetStaticData>(
      "SetID,WholePurpleEffect,WholeGoldEffect,LobbyPurpleEffect,LobbyGoldEffect\nS,P1-P2,G1,LP,LG\nT,,,,\n");
  struct Case {
    std::vector<std::pair<std::string, std::string>> Pieces;  // table id, equipment id
    std::vector<std::string> Battle;
    std::vector<std::string> Lobby;
  };
  // The lowest colour decides: one purple (3) among gold and red gives the purple effects, while
  // red (5) with gold (4) gives the gold ones. Three pieces, a fourth from another set or a blue
  // (2) give nothing.
  const std::vector<Case> cases = {
      {{{"gold", "E"}, {"red", "E"}, {"gold", "E"}, {"purple", "E"}}, {"P1", "P2"}, {"LP"}},
      {{{"gold", "E"}, {"red", "E"}, {"gold", "E"}, {"gold", "E"}}, {"G1"}, {"LG"}},
      {{{"gold", "E"}, {"gold", "E"}, {"gold", "E"}}, {}, {}},
      {{{"gold", "E"}, {"gold", "E"}, {"gold", "E"}, {"gold", "F"}}, {}, {}},
      {{{"gold", "E"}, {"gold", "E"}, {"gold", "E"}, {"blue", "E"}}, {}, {}},
  };
  for (const Case& c : cases) {
    CharacterData wearer;
    wearer.Init("7");
    for (const auto& [tableID, equipID] : c.Pieces)
      wearer.EquipItems.push_back(Equip(std::to_string(wearer.EquipItems.size()), tableID, equipID, "7"));
    // This further gold piece has no class row and is thus not exclusive to the hero. If it
    // counted, it would complete the set in the case with three pieces.
    wearer.EquipItems.push_back(Equip("plain", "gold", "E", "7"));
    wearer.EquipItems.back().EquipData->ItemID = "no class row";
    EXPECT_EQ(wearer.EquipSetEffectList(), c.Battle) << ::testing::PrintToString(c.Pieces);
    EXPECT_EQ(wearer.EquipSetEffectName_Lobbys(), c.Lobby) << ::testing::PrintToString(c.Pieces);
  }
}

TEST_F(CharacterBattle, RuneSetsGiveTheirStatusesAtTwoFourAndSixPieces) {
  ASSERT_TRUE(RuneBasicStaticData::InitStaticData("ID,SetID\nR1,RS\nR2,RS2\n", true));
  ASSERT_TRUE(RuneSetStaticData::InitStaticData(
      "SetID,SetStatus_2,SetStatus_4,SetStatus_6\nRS,A2,A4,A6\nRS2,B2,B4,B6\n", true));
  // Five pieces of RS reach the steps at 2 and 4 but not 6, and two of RS2 reach the first. The
  // empty and unknown runes below belong to no set.
  for (int i = 0; i < 5; ++i) hero.EquipingRuneItems.push_back(Rune("r" + std::to_string(i), "R1", "7"));
  hero.EquipingRuneItems.push_back(Rune("s0", "R2", "7"));
  hero.EquipingRuneItems.push_back(Rune("s1", "R2", "7"));
  hero.EquipingRuneItems.push_back(Rune("empty", "", "7"));
  hero.EquipingRuneItems.push_back(Rune("unknown", "R9", "7"));
  EXPECT_THAT(hero.RuneSetBuffIDs(), ElementsAre("A2", "A4", "B2"));
  // The sixth piece is added last, yet A6 comes before B2: the result is grouped by set, not by
  // the order in which steps are reached.
  hero.EquipingRuneItems.push_back(Rune("r5", "R1", "7"));
  EXPECT_THAT(hero.RuneSetBuffIDs(), ElementsAre("A2", "A4", "A6", "B2"));
}

TEST_F(CharacterBattle, ThePowerGaugeStaysWithinItsBoundsAndDoesNotFillWhileThePowerSkillRuns) {
  // "P" is the stack type of POWST, the status that the hero's PowerUpSkill names, and not the ID
  // of that status.
  ASSERT_EQ(hero.PowerSkillStatusID(), "P");
  hero.AddPowerSkillValue(80.0f);
  hero.AddPowerSkillValue(30.0f);
  EXPECT_EQ(hero.NowPowerSkillValue(), 100.0f);
  std::shared_ptr<StatusData> power = Status("POWST");
  hero.AddStatus(power);
  hero.AddPowerSkillValue(10.0f);
  EXPECT_EQ(hero.NowPowerSkillValue(), 100.0f);
  // Spending still works while POWST is held: 100 - 10 = 90. Later, 90 - 200 stops at 0, which
  // gives GAUGE an empty gauge to add its 30 to.
  hero.AddPowerSkillValue(-10.0f);
  EXPECT_EQ(hero.NowPowerSkillValue(), 90.0f);
  hero.RemoveStatus(*power, onEnd);
  hero.AddPowerSkillValue(-200.0f);
  EXPECT_EQ(hero.NowPowerSkillValue(), 0.0f);
  std::shared_ptr<StatusData> gauge = Status("GAUGE");
  hero.AddStatus(gauge);
  EXPECT_EQ(hero.NowPowerSkillValue(), 30.0f) << "a status's power value";

  monster.AddPowerSkillValue(10.0f);
  EXPECT_EQ(monster.NowPowerSkillValue(), 0.0f) << "monsters have no gauge";
  EXPECT_EQ(monster.PowerSkillStatusID(), std::nullopt);
  EXPECT_EQ(monster.PetNormalAttackSkillID(), "") << "no pet";
}

}  // namespace
