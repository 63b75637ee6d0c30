/*
 * Feeds hand-made attribute vectors into the accumulator and checks the sums, the combat values
 * and the fight value against numbers worked out in single precision. Tests write fields through
 * the reference to the held vector and read the results straight back, with no refresh step
 * between. Fields stay set from one block of a test to the next, so the order of the statements
 * matters. The design constants come from the fixture's SetConstants, and many inputs are picked
 * so that another rounding or order of steps gives another number.
 */
#include "hero/model/AttributeData.h"

#include "foundation/core/MathHelper.h"
#include "hero/model/testing/HeroModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace {

using hero_testing::HeroModelTest;
using hero_testing::NonDefaultFields;

// Equal bit patterns leave no room for rounding, unlike EXPECT_FLOAT_EQ, which accepts values a
// few float steps apart. Reordering the terms of a formula can be enough to fail such a check.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

class AttributeSum : public HeroModelTest {};

// The halves tell the roundings apart: ATTACK 3 x 0.5 = 1.5 floors to 1, while MAX_HP -10 x 0.25 =
// -2.5 truncates to -2, where a floor would give -3.
TEST_F(AttributeSum, AddsEachFieldAtTheRateThroughThousandths) {
  struct Case {
    const char* what;
    void (*set)(AttributeStaticData&);
    float rate;
    // The fields of the sum that differ from a fresh vector, as text. An empty text means the call
    // changed nothing, so a field touched by mistake fails the case as well.
    const char* added;
  };
  const Case cases[] = {
      {"ATTACK 10 at 0.3", [](AttributeStaticData& v) { v.ATTACK = 10; }, 0.3f, "ATTACK=3"},
      {"ATTACK 3 at 0.5", [](AttributeStaticData& v) { v.ATTACK = 3; }, 0.5f, "ATTACK=1"},
      // 0.001f lies above a thousandth: -3000 x 0.001f is just below -3.
      {"ATTACK -3 at 1", [](AttributeStaticData& v) { v.ATTACK = -3; }, 1.0f, "ATTACK=-4"},
      {"MASTER_FIRE 0.05 at 2", [](AttributeStaticData& v) { v.MASTER_FIRE = 0.05f; }, 2.0f, "MASTER_FIRE=0.1"},
      // Rate 1 is not the identity for floats either.
      {"Strength 7 at 1", [](AttributeStaticData& v) { v.Strength = 7.0f; }, 1.0f, "Strength=7.0000005"},
      {"MAX_HP 12345 at 0.7", [](AttributeStaticData& v) { v.MAX_HP = 12345; }, 0.7f, "MAX_HP=8641"},
      {"MAX_HP -10 at 0.25", [](AttributeStaticData& v) { v.MAX_HP = -10; }, 0.25f, "MAX_HP=-2"},
      {"skill-slot and power rates ignore the rate",
       [](AttributeStaticData& v) {
         // Scaled by 2 these would come out as 0.4 and 1; the expected text keeps 0.2 and 0.5.
         v.C1_PlusRate = 0.2f;
         v.PowerValueRate = 0.5f;
       },
       2.0f, "C1_PlusRate=0.2 PowerValueRate=0.5"},
      {"ID stays", [](AttributeStaticData& v) { v.ID = "A1"; }, 1.0f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AttributeStaticData in;
    c.set(in);
    // Copied before the call, so that a write into the source vector shows up in the last check of
    // the loop.
    const AttributeStaticData before = in;
    AttributeData sum;
    sum.CalculateAttr(in, c.rate);
    EXPECT_EQ(NonDefaultFields(sum.AttributeStaticData()), c.added);
    EXPECT_EQ(NonDefaultFields(in), NonDefaultFields(before));
  }
}

TEST_F(AttributeSum, AppendsTextsOncePerCallWhateverTheRate) {
  AttributeStaticData in;
  in.SKILLUP = "S1";
  in.BONUS_SKILL = "B1";
  AttributeData sum;
  sum.CalculateAttr(in, 1.0f);
  sum.CalculateAttr(in, 0.5f);
  sum.CalculateAttr(nullptr, 1.0f);
  // The dash goes in front of each added text, so the sum starts with one. The call at rate 0.5
  // still adds a whole "-S1", and nullptr adds not even a dash.
  EXPECT_EQ(sum.AttributeStaticData().SKILLUP, "-S1-S1");
  EXPECT_EQ(sum.AttributeStaticData().BONUS_SKILL, "-B1-B1");
  // Splitting at the dashes drops the empty piece before the first one and keeps duplicates: a
  // skill added twice stays two entries.
  EXPECT_EQ(sum.AttributeStaticData().Skill_LvUps(), (std::vector<std::string>{"S1", "S1"}));

  // Adding the sum to itself doubles what it held.
  sum.CalculateAttr(sum.AttributeStaticData(), 1.0f);
  // The double dash is the new separator followed by the leading dash of the held text. Source and
  // target are one object here, so a field's old value must be read before it is overwritten.
  EXPECT_EQ(sum.AttributeStaticData().SKILLUP, "-S1-S1--S1-S1");
}

TEST_F(AttributeSum, DerivedValuesFollowTheFloatFormulas) {
  SetConstants({{"StrToDMG", 1.5f},
                {"AgiToDefense", 2.5f},
                {"StaToHP", 5.0f},
                {"AgiToCRTValue", 3.0f},
                {"StrToCRTValue", 2.0f},
                {"StaToResistValue", 4.0f},
                {"CRTChange", 1000.0f},
                {"CRTDMGChange", 500.0f}});
  AttributeData sum;
  AttributeStaticData& v = sum.AttributeStaticData();
  v.MAX_HP = 1000;
  v.Stamina = 10.0f;
  v.HP_RATE = 0.5f;
  // (1000 + 10 x 5) x 1.5 = 1575: stamina is converted before the rate applies, so the rate raises
  // the converted points too.
  EXPECT_EQ(sum.MAX_HP(), 1575);

  // (382 + 12 x 1.5) x 1.7 is 680 in floats but 679.99999523 in doubles.
  v.ATTACK = 382;
  v.Strength = 12.0f;
  v.ATK_RATE = 0.7f;
  EXPECT_EQ(sum.ATTACK(), 680);
  // And the other way round: (3051 + 6 x 1.5) x 1.3 is 3978 in doubles.
  v.ATTACK = 3051;
  v.Strength = 6.0f;
  v.ATK_RATE = 0.3f;
  EXPECT_EQ(sum.ATTACK(), 3977);

  v.DEFENSE = 100;
  v.Agility = 4.0f;
  v.DEF_RATE = -0.25f;
  // (100 + 4 x 2.5) x 0.75 = 82.5, and the fraction is dropped.
  EXPECT_EQ(sum.DEFENSE(), 82);

  // Without agility only the rating counts: 100 / 1000 = 0.1 on top of 0.05. The 10 points set
  // afterwards bring 10 x 3 / 1000 = 0.03, which is added before the rating; the brackets in that
  // expectation pin the order.
  v.Agility = 0.0f;
  v.CRT_RATE = 0.05f;
  v.CRT_Value = 100;
  EXPECT_EQ(Bits(sum.CRT_RATE()), Bits(0.05f + 0.1f));
  v.Agility = 10.0f;
  EXPECT_EQ(Bits(sum.CRT_RATE()), Bits((0.05f + 0.03f) + 0.1f));

  // Strength still holds 6 from the attack block. At 0, the rating's 50 / 500 = 0.1 is all that is
  // added to 0.5.
  v.Strength = 0.0f;
  v.CRT_DMG_Rate = 0.5f;
  v.CRT_DMG_Value = 50;
  EXPECT_EQ(Bits(sum.CRT_DMG_Rate()), Bits(0.5f + 0.1f));
  v.CRT_Resist_Rate = 0.1f;
  v.CRT_Resist_Value = 20;
  // Stamina has been 10 since the start of the test and would be converted into resist; cleared,
  // it leaves 20 / 1000 = 0.02.
  v.Stamina = 0.0f;
  EXPECT_EQ(Bits(sum.CRT_Resist_Rate()), Bits(0.1f + 0.02f));

  v.SPEED = 6.0f;
  v.SPD_RATE = 0.1f;
  v.ATK_SPEED = 0.2f;
  v.Scale = -0.1f;
  v.PowerValueRate = 0.3f;
  EXPECT_EQ(Bits(sum.SPEED()), Bits(6.0f * (1.0f + 0.1f)));
  // This field, Scale and PowerValueRate hold the distance from 1, so a vector with zeros reads as
  // factor 1 and a Scale of -0.1 as 0.9.
  EXPECT_EQ(Bits(sum.ATK_SPEED()), Bits(1.0f + 0.2f));
  EXPECT_EQ(Bits(sum.Scale()), Bits(1.0f - 0.1f));
  EXPECT_EQ(Bits(sum.POWER_VALUE_RATE()), Bits(1.0f + 0.3f));
}

TEST_F(AttributeSum, MissingDivisorsDivideByOneTenThousandth) {
  AttributeData sum;
  sum.AttributeStaticData().CRT_Value = 1;
  // With no CRTChange set, the divisor becomes 0.0001 instead of 0, so one point of rating gives a
  // huge but finite rate of about 10000.
  EXPECT_EQ(Bits(sum.CRT_RATE()), Bits(1.0f / 0.0001f));
  sum.AttributeStaticData().Strength = 7.0f;
  EXPECT_EQ(sum.ATTACK(), 0);
}

TEST_F(AttributeSum, RealAttackSpreadsAroundAttack) {
  AttributeData sum;
  sum.AttributeStaticData().ATTACK = 100;
  // Without ATK_RANDOM_VALUE there is no spread, and the result is ATTACK itself.
  EXPECT_EQ(sum.REAL_ATTACK(), 100);

  SetConstants({{"ATK_RANDOM_VALUE", 0.1f}});
  // A fixed seed makes the draws repeat from run to run. Both ends must turn up in the loop, and
  // each covers only half a step: 90 comes from factors between 0.9 and 0.905, which is why so
  // many draws are made.
  MathHelper::Seed(3);
  int low = 1000;
  int high = 0;
  for (int i = 0; i < 2000; ++i) {
    const int a = sum.REAL_ATTACK();
    low = std::min(low, a);
    high = std::max(high, a);
  }
  EXPECT_EQ(low, 90);
  EXPECT_EQ(high, 110);
}

TEST_F(AttributeSum, DamageReductionIsCappedAndMayBeNegative) {
  struct Case {
    float cap;
    float flat;
    float expected;
  };
  // The uncapped share is 500 / (1000 + 50 x 10 + 500) = 0.25. A cap of 0.2 cuts it, and a flat
  // -0.5 takes it to -0.25, which is not raised to 0.
  const Case cases[] = {
      {0.6f, 0.0f, 0.25f},
      {0.2f, 0.0f, 0.2f},
      {0.6f, -0.5f, -0.5f + 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cap);
    SetConstants({{"CONSTANT_DEFENSE", 1000.0f}, {"LEVEL_POWER", 10.0f}, {"DAMAGE_REDUCE", c.cap}});
    AttributeData sum;
    sum.AttributeStaticData().DEFENSE = 500;
    sum.AttributeStaticData().DamageReduce = c.flat;
    EXPECT_EQ(Bits(sum.GetDAMAGE_REDUCE_RATE(50)), Bits(c.expected));
  }
}

class FightValue : public HeroModelTest {
 protected:
  void SetUp() override {
    HeroModelTest::SetUp();
    // The weights of the fight value. StrToDMG is not one of them: it lets strength raise ATTACK,
    // so that a test can show the fight value ignoring it.
    SetConstants({{"ValueATK", 1.5f},          {"ValueCRT", 2.0f},  {"ValueCRTValue", 0.3f}, {"ValueCRTDMGRate", 1.2f},
                  {"ValueCRTDMGValue", 0.25f}, {"ValueATS", 0.8f},  {"ValueMLT", 1.1f},      {"ValueMDK", 1.1f},
                  {"ValueMFR", 1.3f},          {"ValueMWR", 0.9f},  {"ValueMTR", 0.7f},      {"ValueMWD", 1.7f},
                  {"ValueSkillUp", 12.5f},     {"ValueHP", 0.1f},   {"ValueDEF", 2.2f},      {"ValueResistRate", 1.9f},
                  {"ValueResistValue", 0.35f}, {"ValueSPD", 0.6f},  {"ValueRLT", 1.05f},     {"ValueRDK", 0.95f},
                  {"ValueRFR", 1.15f},         {"ValueRWR", 0.85f}, {"ValueRTR", 1.25f},     {"ValueRWD", 0.75f},
                  {"ValueWeight", 0.45f},      {"ValueDR", 3.1f},   {"StrToDMG", 2.0f}});
  }
};

// Sums whose exact total lies within a float step of an integer: the float
// running sum, in the formula's order, floors to the other side.
TEST_F(FightValue, SumsTermsLeftToRightInFloats) {
  AttributeData sum;
  AttributeStaticData& v = sum.AttributeStaticData();
  v.ATTACK = 13561;
  v.CRT_RATE = 0.15f;
  v.CRT_Value = 415;
  v.CRT_DMG_Rate = 1.03f;
  v.CRT_DMG_Value = 20;
  v.ATK_SPEED = 0.12f;
  v.MASTER_LIGHT = 0.01f;
  v.MASTER_DARK = 0.14f;
  v.MASTER_FIRE = 0.02f;
  v.MASTER_WATER = 0.01f;
  v.MASTER_THUNDER = 0.08f;
  v.MASTER_WIND = 0.06f;
  v.SKILLUP = "S1-S2-S1--S3-S4-S5";
  v.MAX_HP = 264619;
  v.DEFENSE = 5605;
  v.CRT_Resist_Rate = 0.23f;
  v.CRT_Resist_Value = 139;
  v.SPD_RATE = 0.1f;
  v.RESIST_LIGHT = 0.19f;
  v.RESIST_DARK = 0.01f;
  v.RESIST_FIRE = 0.08f;
  v.RESIST_WATER = 0.1f;
  v.RESIST_THUNDER = 0.08f;
  v.RESIST_WIND = 0.09f;
  v.WEIGHT = 1;
  v.DamageReduce = 0.23f;
  // In decimals the terms add up to exactly 20745, with rates weighted per percent point; the
  // float sum ends just below. SKILLUP counts six entries at 12.5, the repeated S1 twice and the
  // empty piece not at all.
  EXPECT_EQ(sum.AttackValue(), 20744);
  EXPECT_EQ(sum.AliveValue(), 39018);
  // Each part is floored before the two are added: 20744 + 39018. Adding the unfloored parts would
  // reach about 59763.3.
  EXPECT_EQ(sum.FightValue(), 59762);

  AttributeData other;
  AttributeStaticData& w = other.AttributeStaticData();
  w.MAX_HP = 1873638;
  w.DEFENSE = 1151;
  w.CRT_Resist_Value = 348;
  w.SPD_RATE = 0.12f;
  w.RESIST_LIGHT = 0.19f;
  w.RESIST_DARK = 0.18f;
  w.RESIST_FIRE = 0.04f;
  w.RESIST_WATER = 0.15f;
  w.RESIST_THUNDER = 0.13f;
  w.RESIST_WIND = 0.17f;
  w.WEIGHT = 52;
  w.DamageReduce = 0.02f;
  // The decimal total is 190138 itself, so a running sum that drifts slightly lower would floor to
  // 190137.
  EXPECT_EQ(other.AliveValue(), 190138);
}

TEST_F(FightValue, ReadsRawFieldsOnly) {
  AttributeData sum;
  EXPECT_EQ(sum.FightValue(), 0);
  sum.AttributeStaticData().Strength = 50.0f;
  sum.AttributeStaticData().HP_RATE = 2.0f;
  // 50 points of strength at 2 each make ATTACK 100, yet the raw ATTACK field is still 0, and that
  // is the one the fight value reads.
  EXPECT_GT(sum.ATTACK(), 0);
  EXPECT_EQ(sum.AttackValue(), 0);
  EXPECT_EQ(sum.FightValue(), 0);
}

TEST_F(FightValue, CountsEachKnownBonusSkillOnce) {
  SetBonusSkills({{"B1", {100.5f, ""}}, {"B2", {40.25f, ""}}});
  AttributeData sum;
  sum.AttributeStaticData().BONUS_SKILL = "-B1-B1-B2-B9-B2";
  // 100.5 + 40.25 = 140.75, floored. Repeats add nothing, unlike those in SKILLUP, and B9 has no
  // entry and is skipped.
  EXPECT_EQ(sum.AttackValue(), 140);
  sum.AttributeStaticData().ATTACK = 1;
  // 1.5 + 140.75 = 142.25. Flooring the bonus before adding it would give 141, so the fraction has
  // to stay in the sum until the end.
  EXPECT_EQ(sum.AttackValue(), 142);
}

}  // namespace
