/*
 * Sums attribute rows into one held row and derives the final stats and the fight score from it.
 * CalculateAttr is the only method here that changes the row; the others compute afresh from it
 * and from the design constants on each call. Base rates and the shares of strength, agility and
 * stamina are added on reading, so the held sums stay raw. The score methods weigh those raw sums,
 * not the derived stats. Float results depend on the order of operations, so regrouping a formula
 * can move a floored result by one.
 */
#include "hero/model/AttributeData.h"

#include "foundation/core/MathHelper.h"
#include "hero/model/AttributeConstants.h"
#include "hero/model/AttributeMath.h"
#include "hero/model/BonusSkillSource.h"

#include <optional>
#include <string_view>
#include <vector>

namespace {

// The rate is taken to thousandths and back; 0.001f lies slightly above one
// thousandth, which the stored sums have always carried.
constexpr float kThousandth = 0.001f;

// A zero is skipped, so the held value stays exact even if the rate is infinite or NaN, where the
// product would be NaN.
void AddScaled(float& held, float added, float r) {
  if (added != 0.0f) held = held + (r * added) * kThousandth;
}

// Each addition is floored by itself before it is summed: 5 at rate 0.5 adds 2, and doing it twice
// gives 4, not 5. Negative results go down as well, so -5 at the same rate adds -3. WrapAdd
// replaces a plain +, whose signed overflow is undefined.
void AddScaled(int32_t& held, int32_t added, float r) {
  if (added != 0) {
    held = AttributeMath::WrapAdd(held, MathHelper::FloorToInt((r * static_cast<float>(added)) * kThousandth));
  }
}

void AddUnscaled(float& held, float added) {
  if (added != 0.0f) held = held + added;
}

// The dash is written even when nothing is held yet, so the first text "12" is stored as "-12".
// Readers must expect an empty first piece; AttackValue passes over empty ids.
void AppendText(std::string& held, const std::string& added) {
  // Built before the assignment so that adding a vector to itself reads the
  // added text before it changes.
  if (!added.empty()) held = held + "-" + added;
}

float Base(int32_t base) { return static_cast<float>(base); }

}  // namespace

// Adds a row to what is already held, so one call per source builds the total; null adds nothing.
// A call with the negated rate is no exact undo: 5 at 0.5 adds 2, but at -0.5 it takes away 3, and
// the texts are appended again.
void AttributeData::CalculateAttr(const ::AttributeStaticData* inStaticData, float inRate) {
  if (!inStaticData) return;
  const ::AttributeStaticData& in = *inStaticData;
  ::AttributeStaticData& v = _AttributeStaticData;
  const float r = inRate * 1000.0f;

  // The fields are listed by hand, so one added to the row type is not summed until it gets a line
  // here. Its own type picks the float or the whole-number overload.
  AddScaled(v.Strength, in.Strength, r);
  AddScaled(v.Agility, in.Agility, r);
  AddScaled(v.Stamina, in.Stamina, r);
  AddScaled(v.HP_RATE, in.HP_RATE, r);
  AddScaled(v.ATK_RATE, in.ATK_RATE, r);
  AddScaled(v.DEF_RATE, in.DEF_RATE, r);
  AddScaled(v.SPD_RATE, in.SPD_RATE, r);
  AddScaled(v.SPEED, in.SPEED, r);
  AddScaled(v.Walk_Speed, in.Walk_Speed, r);
  AddScaled(v.ATK_SPEED, in.ATK_SPEED, r);
  AddScaled(v.CRT_RATE, in.CRT_RATE, r);
  AddScaled(v.CRT_DMG_Rate, in.CRT_DMG_Rate, r);
  AddScaled(v.CRT_Resist_Rate, in.CRT_Resist_Rate, r);
  AddScaled(v.MASTER_LIGHT, in.MASTER_LIGHT, r);
  AddScaled(v.MASTER_DARK, in.MASTER_DARK, r);
  AddScaled(v.MASTER_FIRE, in.MASTER_FIRE, r);
  AddScaled(v.MASTER_WATER, in.MASTER_WATER, r);
  AddScaled(v.MASTER_WIND, in.MASTER_WIND, r);
  AddScaled(v.MASTER_THUNDER, in.MASTER_THUNDER, r);
  AddScaled(v.MASTER_PHYSICAL, in.MASTER_PHYSICAL, r);
  AddScaled(v.RESIST_LIGHT, in.RESIST_LIGHT, r);
  AddScaled(v.RESIST_DARK, in.RESIST_DARK, r);
  AddScaled(v.RESIST_FIRE, in.RESIST_FIRE, r);
  AddScaled(v.RESIST_WATER, in.RESIST_WATER, r);
  AddScaled(v.RESIST_WIND, in.RESIST_WIND, r);
  AddScaled(v.RESIST_THUNDER, in.RESIST_THUNDER, r);
  AddScaled(v.RESIST_PHYSICAL, in.RESIST_PHYSICAL, r);
  AddScaled(v.VAMPIRE, in.VAMPIRE, r);
  AddScaled(v.CDTIME_CHANGE, in.CDTIME_CHANGE, r);
  AddScaled(v.Scale, in.Scale, r);
  AddScaled(v.Friction, in.Friction, r);
  AddScaled(v.DamageReduce, in.DamageReduce, r);

  AddScaled(v.HP_RECOVER, in.HP_RECOVER, r);
  AddScaled(v.ATTACK, in.ATTACK, r);
  AddScaled(v.DEFENSE, in.DEFENSE, r);
  AddScaled(v.CRT_Value, in.CRT_Value, r);
  AddScaled(v.CRT_DMG_Value, in.CRT_DMG_Value, r);
  AddScaled(v.CRT_Resist_Value, in.CRT_Resist_Value, r);
  AddScaled(v.IRT_VALUE, in.IRT_VALUE, r);
  AddScaled(v.HitFlyValue, in.HitFlyValue, r);
  AddScaled(v.WEIGHT, in.WEIGHT, r);
  AddScaled(v.VAMPIRE_Value, in.VAMPIRE_Value, r);
  AddScaled(v.CDTIME_Value, in.CDTIME_Value, r);

  // Health is summed in 64 bits and cut toward zero, not floored: a share of -2.5 adds -2, where
  // AddScaled would add -3.
  if (in.MAX_HP != 0) {
    v.MAX_HP = AttributeMath::WrapAdd(v.MAX_HP,
                                      AttributeMath::TruncToInt64((r * static_cast<float>(in.MAX_HP)) * kThousandth));
  }

  // Texts cannot be scaled: they are taken whole at any rate, even 0.
  AppendText(v.SKILLUP, in.SKILLUP);
  AppendText(v.BONUS_SKILL, in.BONUS_SKILL);
  AppendText(v.ImmunityStatusAnimationLimitType, in.ImmunityStatusAnimationLimitType);

  // These rates are added in full and ignore inRate.
  AddUnscaled(v.C1_PlusRate, in.C1_PlusRate);
  AddUnscaled(v.C2_PlusRate, in.C2_PlusRate);
  AddUnscaled(v.C3_PlusRate, in.C3_PlusRate);
  AddUnscaled(v.C4_PlusRate, in.C4_PlusRate);
  AddUnscaled(v.C5_PlusRate, in.C5_PlusRate);
  AddUnscaled(v.PowerValueRate, in.PowerValueRate);
}

// The strength share joins the flat attack before the rate multiplies both. Were the base rate 1,
// an attack of 100 with 10 from strength and an ATK_RATE of 0.25 would give 110 * 1.25 = 137.5,
// floored to 137.
int32_t AttributeData::ATTACK() const {
  const ::AttributeStaticData& v = _AttributeStaticData;
  const float flat = static_cast<float>(v.ATTACK) + v.StrToDMG();
  const float rate = Base(::AttributeStaticData::BASE_ATK_RATE) + v.ATK_RATE;
  return MathHelper::FloorToInt(flat * rate);
}

int32_t AttributeData::DEFENSE() const {
  const ::AttributeStaticData& v = _AttributeStaticData;
  const float flat = static_cast<float>(v.DEFENSE) + v.AgiToDefense();
  const float rate = Base(::AttributeStaticData::BASE_DEF_RATE) + v.DEF_RATE;
  return MathHelper::FloorToInt(flat * rate);
}

// The product is a float, so totals above 16777216 can lose their lowest digits despite the 64-bit
// result.
int64_t AttributeData::MAX_HP() const {
  const ::AttributeStaticData& v = _AttributeStaticData;
  const float flat = static_cast<float>(v.MAX_HP) + v.StaToHP();
  const float rate = Base(::AttributeStaticData::BASE_HP_RATE) + v.HP_RATE;
  return AttributeMath::TruncToInt64(flat * rate);
}

float AttributeData::SPEED() const {
  const ::AttributeStaticData& v = _AttributeStaticData;
  return v.SPEED * (Base(::AttributeStaticData::BASE_SPD_RATE) + v.SPD_RATE);
}

float AttributeData::ATK_SPEED() const {
  return Base(::AttributeStaticData::BASE_ATK_SPEED) + _AttributeStaticData.ATK_SPEED;
}

float AttributeData::Scale() const { return Base(::AttributeStaticData::BASE_SCALE) + _AttributeStaticData.Scale; }

float AttributeData::POWER_VALUE_RATE() const {
  return Base(::AttributeStaticData::BASE_POWER_VALUE_RATE) + _AttributeStaticData.PowerValueRate;
}

// Points become a rate through a divisor: 50 points with a CRTChange of 1000 add 0.05. NotZero is
// needed because the constant reads 0 until a lookup is installed.
float AttributeData::CRT_RATE() const {
  const ::AttributeStaticData& v = _AttributeStaticData;
  const float points = static_cast<float>(v.CRT_Value) / MathHelper::NotZero(AttributeConstants::CRTChange());
  return (v.CRT_RATE + v.AgiToCri()) + points;
}

float AttributeData::CRT_DMG_Rate() const {
  const ::AttributeStaticData& v = _AttributeStaticData;
  const float points = static_cast<float>(v.CRT_DMG_Value) / MathHelper::NotZero(AttributeConstants::CRTDMGChange());
  return (v.CRT_DMG_Rate + v.StrToCRTValue()) + points;
}

// Resistance points use the same divisor as the points in CRT_RATE, so changing CRTChange moves
// both.
float AttributeData::CRT_Resist_Rate() const {
  const ::AttributeStaticData& v = _AttributeStaticData;
  const float points = static_cast<float>(v.CRT_Resist_Value) / MathHelper::NotZero(AttributeConstants::CRTChange());
  return (v.CRT_Resist_Rate + v.StaToResistValue()) + points;
}

// Rolls anew on each call, so a caller needing one value twice must keep it. An attack of 200 with
// a spread of 0.1 lands between 180 and 220; a spread of 0 gives ATTACK() itself.
int32_t AttributeData::REAL_ATTACK() const {
  const float spread = AttributeConstants::ATK_RANDOM_VALUE();
  const float factor = MathHelper::RandomFloat(1.0f - spread, 1.0f + spread);
  return MathHelper::RoundToInt(static_cast<float>(ATTACK()) * factor);
}

// Defence counts against itself plus a constant and the source's level. With defence 300, constant
// 500, level 10 and level power 20 the share is 300 / 1000 = 0.3, to which DamageReduce is added.
// Only the top is capped, so a negative result passes through, and with no constants installed the
// cap is 0.
float AttributeData::GetDAMAGE_REDUCE_RATE(int32_t inSourceLevel) const {
  const float d = static_cast<float>(DEFENSE());
  const float levelPart = static_cast<float>(inSourceLevel) * AttributeConstants::LEVEL_POWER();
  const float divisor = AttributeConstants::CONSTANT_DEFENSE() + (d + levelPart);
  const float x = _AttributeStaticData.DamageReduce + d / MathHelper::NotZero(divisor);
  const float cap = AttributeConstants::DAMAGE_REDUCE();
  return x > cap ? cap : x;
}

int32_t AttributeData::AttackValue() const {
  using C = AttributeConstants;
  const ::AttributeStaticData& v = _AttributeStaticData;

  const int32_t skillLevels = v.Skill_LvUpCount();
  // Each bonus skill counts once, however many sources grant it.
  float bonusSkills = 0.0f;
  // The views point into the list being looped over and must not be used after the loop.
  std::vector<std::string_view> seen;
  for (const std::string& id : v.BONUS_SKILLs()) {
    if (id.empty()) continue;
    bool repeated = false;
    for (std::string_view s : seen) repeated = repeated || s == id;
    if (repeated) continue;
    seen.push_back(id);
    // An id without a value adds nothing, but is still remembered as seen.
    if (std::optional<float> value = BonusSkillSource::GetSkillValue(id)) bonusSkills = bonusSkills + *value;
  }

  // Rates are fractions and are weighed per percent: 0.05 at a weight of 2 adds 10. Flat points
  // take their weight directly. Flooring happens once, at the end.
  float sum = static_cast<float>(v.ATTACK) * C::ValueATK();
  sum = sum + 0.0f;
  sum = sum + (v.CRT_RATE * C::ValueCRT()) * 100.0f;
  sum = sum + static_cast<float>(v.CRT_Value) * C::ValueCRTValue();
  sum = sum + (v.CRT_DMG_Rate * C::ValueCRTDMGRate()) * 100.0f;
  sum = sum + static_cast<float>(v.CRT_DMG_Value) * C::ValueCRTDMGValue();
  sum = sum + (v.ATK_SPEED * C::ValueATS()) * 100.0f;
  sum = sum + (v.MASTER_LIGHT * C::ValueMLT()) * 100.0f;
  sum = sum + (v.MASTER_DARK * C::ValueMDK()) * 100.0f;
  sum = sum + (v.MASTER_FIRE * C::ValueMFR()) * 100.0f;
  sum = sum + (v.MASTER_WATER * C::ValueMWR()) * 100.0f;
  sum = sum + (v.MASTER_THUNDER * C::ValueMTR()) * 100.0f;
  sum = sum + (v.MASTER_WIND * C::ValueMWD()) * 100.0f;
  sum = sum + static_cast<float>(skillLevels) * C::ValueSkillUp();
  sum = sum + bonusSkills;
  return MathHelper::FloorToInt(sum);
}

// The defensive half of the score, weighed the same way: rates per percent, and health, defence,
// resistance points and weight per unit.
int32_t AttributeData::AliveValue() const {
  using C = AttributeConstants;
  const ::AttributeStaticData& v = _AttributeStaticData;
  float sum = static_cast<float>(v.MAX_HP) * C::ValueHP();
  sum = sum + 0.0f;
  sum = sum + static_cast<float>(v.DEFENSE) * C::ValueDEF();
  sum = sum + (v.CRT_Resist_Rate * C::ValueResistRate()) * 100.0f;
  sum = sum + static_cast<float>(v.CRT_Resist_Value) * C::ValueResistValue();
  sum = sum + (v.SPD_RATE * C::ValueSPD()) * 100.0f;
  sum = sum + (v.RESIST_LIGHT * C::ValueRLT()) * 100.0f;
  sum = sum + (v.RESIST_DARK * C::ValueRDK()) * 100.0f;
  sum = sum + (v.RESIST_FIRE * C::ValueRFR()) * 100.0f;
  sum = sum + (v.RESIST_WATER * C::ValueRWR()) * 100.0f;
  sum = sum + (v.RESIST_THUNDER * C::ValueRTR()) * 100.0f;
  sum = sum + (v.RESIST_WIND * C::ValueRWD()) * 100.0f;
  sum = sum + static_cast<float>(v.WEIGHT) * C::ValueWeight();
  sum = sum + (v.DamageReduce * C::ValueDR()) * 100.0f;
  return MathHelper::FloorToInt(sum);
}

// The halves are added as floats, which avoids signed overflow but is inexact above 16777216.
int32_t AttributeData::FightValue() const {
  return MathHelper::FloorToInt(static_cast<float>(AttackValue()) + static_cast<float>(AliveValue()));
}

// A null inLastData is passed on as a null row, so there is no earlier row to compare with.
std::string AttributeData::DisplayAttribute(bool IsShortName, const AttributeData* inLastData) const {
  return _AttributeStaticData.DisplayAttribute(IsShortName, inLastData ? &inLastData->_AttributeStaticData : nullptr);
}
