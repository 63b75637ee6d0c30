#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class BonusSkillInfo;
class CharacterData;
class DamageInfo;
class StatusData;
struct BonusSkillStaticData;
struct FightCalculatorExtraInfo;
struct SkillTriggerStaticData;

// The combat arithmetic of a battle: the damage of a missile hit and of a
// status tick, whether a status takes hold and for how long, the roll of
// passive bonus skills, and the power gained on a hit. It keeps no state.
//
// Every number is single precision in the formula's own order, and the
// random draws are fixed in number and order (one per missile hit, whatever
// it turns out to be), so that clients and server agree hit for hit. Health
// and damage are 64-bit; nothing fails for a value beyond 32 bits.
//
// A formula that lacks an input (a character, a row, a public constant it
// reads) logs why and fails: the caller drops that hit.
//
// Main thread only: the draws come from the shared generator.
class FightCalculator {
 public:
  // A bonus skill's cooldown is over.
  using CooldownReady = std::function<bool(const std::string& inBonusSkillID)>;
  // Starts a bonus skill's cooldown.
  using SetCooldown = std::function<void(const BonusSkillStaticData& inRow)>;

  // The damage of one missile hit of the trigger, written to the extra
  // info's hit record (Damage, IsCriticalHit, VampireValue) and, when the
  // extra info carries a list, the formula to it line by line. Returns that
  // record; null when an input is missing, the record then left as it was.
  static DamageInfo* CalculatMissileDamageInfo(const CharacterData* inTarget, const CharacterData* inAttacker,
                                               const SkillTriggerStaticData* inSkillTrigger,
                                               FightCalculatorExtraInfo* inExtraInfo);

  // The amount of one tick of the status (the caller decides whether it
  // heals or hurts): 1 against a target immune to its TYPE. None without an
  // attacker or a STATUS row.
  static std::optional<int32_t> CalculatStatusDamage(const CharacterData& inTarget, const CharacterData* inAttacker,
                                                     const StatusData& inStatus);

  // Whether the status takes hold on the target. When it does, its
  // DamageRate and its EndTime, a duration in seconds, are set; a refusal
  // changes nothing. Without an attacker the element rate is 1.
  static bool CalculatStatus(const CharacterData& inTarget, const CharacterData* inAttacker, StatusData& ioStatus);

  // Tries every bonus skill of the info's source whose cooldown is over and
  // whose condition the event names; the statuses granted go to the info's
  // ResultStatusList. Returns one message line per status granted.
  static std::vector<std::string> RandomBonusSkill(BonusSkillInfo& ioInfo, const CooldownReady& inIsReady,
                                                   const SetCooldown& inSetCooldown);

  // The power both sides gain on a hit, the target first. False (logged,
  // nothing gained) when a constant it reads is missing.
  static bool CalculatePowerValue(CharacterData& ioTarget, CharacterData& ioAttacker);
};
