/*
 * Turns attributes, table rows and random draws into battle results: the damage of a missile hit
 * or a status tick, whether a status takes hold and until when, which statuses passive skills
 * grant, and the power both sides gain. The missile formula runs in float and reaches the caller's
 * hit record only at its end, while 64-bit sums and products are clamped rather than wrapped.
 * Missing inputs that a calculation checks for end it with null, nullopt or false; the passive
 * skills instead skip the row and go on.
 */
#include "battle/model/FightCalculator.h"

#include "battle/model/BattleCharacterAccess.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/BonusSkillInfo.h"
#include "battle/model/BonusSkillStaticData.h"
#include "battle/model/DamageInfo.h"
#include "battle/model/FightCalculatorExtraInfo.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "engine/core/Log.h"
#include "foundation/core/MathHelper.h"
#include "foundation/core/MissingRowLog.h"
#include "foundation/core/StringFormat.h"
#include "hero/model/AttributeConstants.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "pets/model/PetData.h"
#include "pets/model/PetLevelRefrenceStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string_view>

namespace {

// A public constant the formulas read must have its row: a missing one fails
// the formula rather than reading as 0, and the hit is dropped. Every hit
// meets it again; the row is told once.
bool HasConstant(std::string_view inKey) {
  if (PublicVariableStaticData::s_StaticDataMap.get(inKey)) return true;
  MissingRowLog::Report("FightCalculator", PublicVariableStaticData::TableName, inKey, "the formula fails");
  return false;
}

// The constants a missile hit reads through the attacker's and the target's
// attribute getters: the attack roll, the critical chance and damage, and
// the defence's reduction. The attribute getters read a missing one as 0,
// which would be a wrong hit rather than none.
constexpr std::array<std::string_view, 6> kAttributeConstants = {
    "ATK_RANDOM_VALUE", "CRTChange", "CRTDMGChange", "LEVEL_POWER", "CONSTANT_DEFENSE", "DAMAGE_REDUCE"};

bool HasConstants(std::span<const std::string_view> inKeys) {
  bool all = true;
  // The call stands before "&& all" so that one pass reports every missing key. The other way
  // round, the first missing one would hide the rest.
  for (std::string_view key : inKeys) all = HasConstant(key) && all;
  return all;
}

// Clamps to the end of the range that the true product lies beyond. An overflow means neither
// factor is 0, so the signs settle the direction: different signs give the minimum, equal signs
// the maximum.
int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t product = 0;
  if (!__builtin_mul_overflow(a, b, &product)) return product;
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  // A sum overflows only when both terms have the same sign, so the sign of b is enough to choose
  // the end.
  return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

// Names the first missing input for the error line, or gives null when all are present. The order
// matters for the first two: the extra info must be known to exist before its DamageInfo is read.
const char* MissingMissileInput(const CharacterData* inTarget, const CharacterData* inAttacker,
                                const SkillTriggerStaticData* inSkillTrigger,
                                const FightCalculatorExtraInfo* inExtraInfo) {
  if (!inExtraInfo) return "extra info";
  if (!inExtraInfo->DamageInfo) return "hit record";
  if (!inSkillTrigger) return "SKILL_TRIGGER row";
  if (!inAttacker) return "attacker";
  if (!inTarget) return "target";
  return nullptr;
}

}  // namespace

// Returns the caller's own record, filled in, or null when the hit has to be dropped. The amount
// passes in turn through skill and pet rates, the critical, defence, element, the two rates of the
// extra info, the share of maximum HP, and last the floor or the cap.
DamageInfo* FightCalculator::CalculatMissileDamageInfo(const CharacterData* inTarget, const CharacterData* inAttacker,
                                                       const SkillTriggerStaticData* inSkillTrigger,
                                                       FightCalculatorExtraInfo* inExtraInfo) {
  using SF = StringFormat;
  if (const char* missing = MissingMissileInput(inTarget, inAttacker, inSkillTrigger, inExtraInfo)) {
    engine::Log::Errorf("[FightCalculator] CalculatMissileDamageInfo without a {}", missing);
    return nullptr;
  }
  const SkillTriggerStaticData& trigger = *inSkillTrigger;
  const SkillStaticData* skill = trigger.SkillStaticData();
  if (!skill) {
    engine::Log::Errorf("[FightCalculator] CalculatMissileDamageInfo: no SKILL row \"{}\" for trigger {}",
                        trigger.SKILL_ID, trigger.INDEX);
    return nullptr;
  }
  if (!HasConstant("ConstantReduce") || !HasConstants(kAttributeConstants)) return nullptr;

  DamageInfo& hit = *inExtraInfo->DamageInfo;
  // Points into the caller's extra info, so the lines land in its list. Null switches off both the
  // lines and their formatting.
  std::vector<std::string>* logs = inExtraInfo->Logs ? &*inExtraInfo->Logs : nullptr;
  const AttributeData& attacker = inAttacker->Attr;
  const AttributeData& target = inTarget->Attr;

  int32_t level = 0;
  float rate = inAttacker->GetSkillRate(*skill, level);
  int32_t petConstant = 0;

  // The pet's own attack fights at its level row's numbers. A pet without a
  // level row has no attack of its own, whatever the hit's skill id.
  if (inAttacker->EquipingPet && inAttacker->PetNormalAttackSkillID() == hit.SourceSkillID) {
    const PetData* pet = inAttacker->EquipingPet->PetData.get();
    if (const PetLevelRefrenceStaticData* petLevel = pet ? pet->PetLevelRefrenceStaticData() : nullptr) {
      rate = petLevel->NormalSkillRate;
      petConstant = petLevel->NormalSkillConstant;
    }
  }

  // The attack includes a roll, so it is read once and the log shows the very number the formula
  // used.
  const int32_t atk = attacker.REAL_ATTACK();
  // The skill rate scales the constant as well as the attack: an attack of 100, a rate of 1.5, a
  // DMG_RATE of 2 and a DMG_CONSTANT of 10 give 300 + 15 = 315. The pet's constant is added
  // unscaled.
  float base = static_cast<float>(petConstant) +
               (static_cast<float>(atk) * (rate * trigger.DMG_RATE) + rate * static_cast<float>(trigger.DMG_CONSTANT));
  if (logs) {
    logs->push_back("SkillID: " + trigger.SKILL_ID + ", Level :" + SF::ToString(level) +
                    " , SkillLevel Rate:" + SF::ToString(rate));
    logs->push_back(SF::Format("{0} = RealAtk{1} * ( (SkillDmgRate{2}* SkillLevelRate{4})) + "
                               "(SkillDmg_Constant{3}* SkillLevelRate{4}) + PetNormalContanct{5}",
                               base, atk, trigger.DMG_RATE, trigger.DMG_CONSTANT, rate, petConstant));
  }

  const float attackerCritical = attacker.CRT_RATE();
  const float targetResist = target.CRT_Resist_Rate();
  const float critical = (attackerCritical - targetResist) + inExtraInfo->ExtraCriticalRate;
  // Drawn on every hit, before any test, so every client draws alike.
  const float draw = BattleRandom::RandomFloat(0.0f, 1.0f);
  if (logs) {
    logs->push_back(SF::Format("CriticalRate{0} = CharacterCRT_RATE{1} - TargetCRT_ResistRate{2} + ExtraCritical{3}",
                               critical, attackerCritical, targetResist, inExtraInfo->ExtraCriticalRate));
  }

  bool isCritical = false;
  // A base of 2 or less is never critical. The critical rate is not clamped: at 1 or more every
  // draw passes, below 0 none does.
  if (base > 2.0f && critical >= draw) {
    isCritical = true;
    const float before = base;
    const float criticalDamage = attacker.CRT_DMG_Rate();
    base = base * (1.0f + criticalDamage);
    if (logs) {
      logs->push_back(SF::Format("發生爆擊! {0} > Random Value{1}", critical, draw));
      logs->push_back(SF::Format("{0} = Damage{1} * (1 + CharacterCRT_DMG_Rate{2})", base, before, criticalDamage));
    }
  }

  const float reduceRate = target.GetDAMAGE_REDUCE_RATE(inAttacker->LV);
  const int32_t defense = target.DEFENSE();
  const float constantReduce = PublicVariableStaticData::ConstantReduce();
  // The percentage comes off first, then the flat part: a base of 1000, a reduceRate of 0.25, a
  // defence of 200 and a ConstantReduce of 0.5 give 750 - 100 = 650. The result may be negative,
  // and it stays so until the floor of 1 near the end.
  const float d1 = base * (1.0f - reduceRate) - static_cast<float>(defense) * constantReduce;
  if (logs) {
    logs->push_back(SF::Format("減傷率{0} = DamageReduce{1} + ( DEFENSE{2} / (DEFENSE{3} + Level{4} * "
                               "LEVEL_POWER{5} + CONSTANT_DEFENSE{6}))",
                               reduceRate, target.AttributeStaticData().DamageReduce, defense, defense, inAttacker->LV,
                               AttributeConstants::LEVEL_POWER(), AttributeConstants::CONSTANT_DEFENSE()));
    logs->push_back(SF::Format("{0} = ({1} * (1 - 減傷率{2})) - (CharacterDefense{3} * ConstantReduce{4})", d1, base,
                               reduceRate, defense, constantReduce));
  }

  CharacterData::LogCallback elementLog;
  if (logs) elementLog = [logs](const std::string& inLine) { logs->push_back(inLine); };
  const float element = inTarget->GetElementDamageRate(inAttacker, *skill, false, elementLog);
  const float d2 = d1 * (1.0f + element);
  const float d3 = d2 * inExtraInfo->FightValueDamageRate;
  const float d4 = d3 * inExtraInfo->ExtraDamageRate;
  const int64_t maxHP = target.MAX_HP();
  // Added after all the multipliers, so critical, defence, element and extra rates leave this part
  // alone. A maximum of 10000 HP at 0.05 adds 500.
  float d5 = d4 + static_cast<float>(maxHP) * trigger.DMG_MaxHpRate;
  if (logs) {
    logs->push_back(SF::Format("{0} = {1} * ( 1 + MagicDamageRate {2})", d2, d1, element));
    logs->push_back(SF::Format("{0} = {1} * 戰力差計算 {2}", d3, d2, inExtraInfo->FightValueDamageRate));
    logs->push_back(SF::Format("{0} = {1} * ExtraDamageRate {2}", d4, d3, inExtraInfo->ExtraDamageRate));
    logs->push_back(SF::Format("{0} = {1} + MaxHP({2}) * DMG_MaxHpRate {3}", d5, d4, maxHP, trigger.DMG_MaxHpRate));
  }

  // 5000 maximum HP and a MaxDamageRate of 2 give a cap of 10000. The product saturates because a
  // wrapped one could turn negative and pull the damage down with it. The cap is applied below
  // only when the rate is at least 1.
  const float cap =
      static_cast<float>(MathHelper::FloorToInt64(static_cast<float>(SaturatingMul(maxHP, trigger.MaxDamageRate))));
  // A hit below 1 deals 1 and is never shown as critical.
  bool clearCritical = false;
  if (d5 < 1.0f) {
    d5 = 1.0f;
    clearCritical = true;
  } else if (trigger.MaxDamageRate >= 1) {
    // Only capped triggers need this constant, so it is checked here and not with the others. The
    // record is still untouched at this point, but the random draw has been taken and log lines
    // may have been added.
    if (!HasConstant("MaxDamageActiveLevel")) return nullptr;
    // Levels from a room's record may be anything: the gap is taken in 64 bits.
    const int64_t levelGap = int64_t{inAttacker->LV} - int64_t{inTarget->LV};
    // The cap is lifted once the attacker is far enough above the target. With a limit of 10,
    // level 50 against 41 is a gap of 9 and capped, while 51 against 41 is not.
    if (levelGap < PublicVariableStaticData::MaxDamageActiveLevel()) d5 = std::min(d5, cap);
  }

  // The drain below is floored before its fixed part is added: 101 damage at a VAMPIRE of 0.1 with
  // a VAMPIRE_Value of 5 gives 10 + 5 = 15.
  const int64_t damage = MathHelper::RoundToInt64(d5);
  // From the rounded damage, before any shield takes its part.
  const int64_t stolen = SaturatingAdd(MathHelper::FloorToInt64(static_cast<float>(damage) * attacker.VAMPIRE()),
                                       attacker.VAMPIRE_Value());

  // Written only now: a failed call leaves the record as it was.
  if (clearCritical) {
    hit.IsCriticalHit = false;
  } else if (isCritical) {
    hit.IsCriticalHit = true;
  }
  // A hit that was neither raised to 1 nor critical has kept the IsCriticalHit the caller put in
  // the record.
  hit.Damage = damage;
  hit.VampireValue = MathHelper::SaturateToInt32(stolen);
  return &hit;
}

std::optional<int32_t> FightCalculator::CalculatStatusDamage(const CharacterData& inTarget,
                                                             const CharacterData* inAttacker,
                                                             const StatusData& inStatus) {
  const StatusStaticData* row = inStatus.StatusStaticData();
  if (!row) {
    engine::Log::Errorf("[FightCalculator] CalculatStatusDamage: no STATUS row \"{}\"", inStatus.StatusStaticID);
    return std::nullopt;
  }
  if (!inAttacker) {
    engine::Log::Errorf("[FightCalculator] CalculatStatusDamage of \"{}\" without an attacker", row->ID);
    return std::nullopt;
  }
  // An immune target takes 1, not 0. This answer comes before the constant check and so does not
  // depend on it, but it does need an attacker.
  if (inTarget.IsImmunity(row->TYPE)) return 1;
  // The attack roll's spread is a constant of its own.
  if (!HasConstant("ATK_RANDOM_VALUE")) return std::nullopt;
  const float scaled = static_cast<float>(inAttacker->Attr.REAL_ATTACK()) * row->DMG_RATE;
  // The fraction is cut before the constant is added: an attack of 155 at a rate of 0.5 gives 77,
  // and a constant of 20 makes it 97. Neither defence nor element is applied here.
  return MathHelper::SaturateToInt32(SaturatingAdd(row->DMG_CONSTANT, MathHelper::TruncToInt64(scaled)));
}

// Decides whether the status takes hold. A refusal returns before ioStatus is touched; an
// acceptance sets DamageRate and EndTime. The target is const, so entering the status in its
// StatusMap is left to the caller.
bool FightCalculator::CalculatStatus(const CharacterData& inTarget, const CharacterData* inAttacker,
                                     StatusData& ioStatus) {
  const StatusStaticData* row = ioStatus.StatusStaticData();
  if (!row) {
    engine::Log::Errorf("[FightCalculator] CalculatStatus: no STATUS row \"{}\"", ioStatus.StatusStaticID);
    return false;
  }
  if (inTarget.IsImmunity(row->TYPE)) return false;

  const std::vector<std::string> resisted =
      BattleCharacterAccess::Attributes(inTarget).ImmunityStatusAnimationLimitTypes();
  // The resisted types are strings, so the row's number is compared in its decimal form.
  if (std::find(resisted.begin(), resisted.end(), std::to_string(row->AnimationLimitType)) != resisted.end()) {
    return false;
  }

  // Only a strictly higher STACK_LEVEL of the same STACK_TYPE blocks the new status; an equal one
  // lets it through, and so does a held status without a row.
  if (const std::shared_ptr<StatusData>* held = inTarget.StatusMap.Find(row->STACK_TYPE)) {
    const StatusStaticData* heldRow = (*held)->StatusStaticData();
    if (heldRow && heldRow->STACK_LEVEL > row->STACK_LEVEL) return false;
  }

  const float rate = inAttacker ? inTarget.GetElementDamageRate(inAttacker, row->TYPEs(), true) : 1.0f;
  ioStatus.DamageRate = rate;
  // Keeps the end at least 0.1 past TRIGGER_TIME, however small the rate. A rate of 0.2, a PERIOD
  // of 5 and a TRIGGER_TIME of 2 compare 1.0 with 2.1 and give 2.1.
  ioStatus.EndTime = std::max(rate * row->PERIOD, row->TRIGGER_TIME + 0.1f);
  return true;
}

// The granted status rows are appended to ioInfo.ResultStatusList, and the returned strings only
// describe them. The list is not emptied here, so entries the caller left in it also count in the
// cooldown test below.
std::vector<std::string> FightCalculator::RandomBonusSkill(BonusSkillInfo& ioInfo, const CooldownReady& inIsReady,
                                                           const SetCooldown& inSetCooldown) {
  std::vector<std::string> messages;
  const CharacterStaticData* sourceRow = ioInfo.Source.CharacterStaticData();
  const std::string sourceName = sourceRow ? sourceRow->NAME : std::string();
  // A copy: granting a status must not change the list being walked.
  const std::vector<std::string> owned = BattleCharacterAccess::Attributes(ioInfo.Source).BONUS_SKILLs();
  for (const std::string& id : owned) {
    const BonusSkillStaticData* row = BonusSkillStaticData::GetStaticData(id);
    if (!row) continue;
    // Without a readiness callback no row passes, and without TriggerTypes none does either. The
    // cooldown setter, by contrast, may be left out.
    if (!inIsReady || !inIsReady(row->ID)) continue;
    if (!ioInfo.TriggerTypes || !ioInfo.TriggerTypes->contains(row->CONDITION)) continue;

    for (const std::string& statusID : row->GetRandomBonusSkill(ioInfo.Types, ioInfo.GENRE, ioInfo.StatusStackTypes)) {
      const StatusStaticData* status = StatusStaticData::GetStaticData(statusID);
      if (!status) continue;
      ioInfo.ResultStatusList.push_back(status);
      messages.push_back(sourceName + "被動技能 " + row->ID + " 因為 " + row->GetConditionString() + " 觸發了狀態 " +
                         statusID);
    }
    // The list gathers over the whole call: once one row granted, every
    // later row that got this far cools down too.
    if (!ioInfo.ResultStatusList.empty() && inSetCooldown) inSetCooldown(*row);
  }
  return messages;
}

bool FightCalculator::CalculatePowerValue(CharacterData& ioTarget, CharacterData& ioAttacker) {
  // Both constants are checked before either side changes, so both gain power or neither does.
  // Each gain is scaled by that character's own rate: a constant of 10 at a rate of 1.5 adds 15.
  if (!HasConstant("PassivehitCountPower") || !HasConstant("HitCountPower")) return false;
  ioTarget.AddPowerSkillValue(PublicVariableStaticData::PassivehitCountPower() * ioTarget.Attr.POWER_VALUE_RATE());
  ioAttacker.AddPowerSkillValue(PublicVariableStaticData::HitCountPower() * ioAttacker.Attr.POWER_VALUE_RATE());
  return true;
}
