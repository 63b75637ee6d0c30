#pragma once

#include "foundation/core/StaticDataTable.h"
#include "hero/model/AttributeData.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// What a status does to its combatant's animation. Slow changes nothing; it
// only counts for resistances.
enum class AnimationLimitType : int32_t {
  None = 0,
  Daze = 1,
  Freeze = 2,
  Curse = 3,
  PowerBody = 4,
  Slow = 5,
};
BOOST_DESCRIBE_ENUM(AnimationLimitType, None, Daze, Freeze, Curse, PowerBody, Slow)

// A row of "StaticData/STATUS": one timed effect that can sit on a combatant
// (attribute buffs and debuffs, damage or healing over time, shields, stuns
// and freezes, auras, model changes, pushes). Keyed by ID; a later row with a
// repeated ID replaces the earlier one. A combatant holds at most one status
// per STACK_TYPE.
//
// Rows are shared and read-only once loaded; the split lists, the element and
// the scaled attribute bonus are caches that readers fill on first use, on
// the main thread. InitStaticData runs on the table-parse thread.
struct StatusStaticData : StaticDataTable<StatusStaticData, std::string> {
  // The stack type of the king battle's buff.
  static constexpr std::string_view KingBuffStackTye = "901";

  std::string ID;
  std::string STACK_TYPE;
  // A held status of the group with a higher level refuses a new one.
  int32_t STACK_LEVEL = 0;
  // Most stacks; at 1 or less a new status of the group replaces the held one.
  int32_t STACK_COUNT = 1;
  // The attribute bonus counts once per stack.
  bool AttributeStack = false;
  // "-"-joined codes: the pieces set the element rate of the duration and the
  // bonus, the whole text is what resistances test, and read whole as one
  // number it is the element of the status's damage.
  std::string TYPE = "0";
  // STATUS ids given when this status ends or is replaced.
  std::string OnEndStatus;
  float PERIOD = 0.0f;
  // Seconds between ticks; 0 or less: one tick only.
  float TRIGGER_TIME = 0.0f;
  // Seconds before the first tick; 0 or less: the first update ticks.
  float DelayTrigger = 0.0f;
  // Tick damage per unit of the source's real attack, and its constant part.
  float DMG_RATE = 0.0f;
  int32_t DMG_CONSTANT = 0;
  // Types against which the holder is immune.
  std::string RESISTANCE_TYPE;
  // The Attribute row the status adds, times AttributeRate.
  std::string ATTRIBUTE_ID;
  float AttributeRate = 1.0f;
  // The effect while it lasts; as a list, the effect of each stack count.
  std::string FX_STATUS;
  std::string FX_TRIGGER;
  std::string FairyEffect;
  float PowerValue = 0.0f;
  // Share of max HP added when the status is added (negative takes HP).
  float HealHPRate = 0.0f;
  // Shield: HP absorbed, and hits absorbed whole.
  int32_t HPShell = 0;
  int32_t HitCountShell = 0;
  // Element numbers the shield absorbs; damage of others is blocked without
  // wearing it. Empty: every element.
  std::string ShellElements;
  // Bits: 1 cannot move, 2 cannot use skills.
  int32_t LIMIT_TYPE = 0;
  // A ::AnimationLimitType value.
  int32_t AnimationLimitType = 0;
  int32_t ChangePart = 0;
  bool IsRemoveOnSkill = false;
  bool IsAura = false;
  // Beneficial: passes invincibility, survives the removal of bad statuses,
  // and as an aura goes to allies.
  bool IsBuff = false;
  std::string AuraWorkStatus;
  float AuraWorkRange = 0.0f;
  // "1": each tick pushes the holder away from the source by the value.
  std::string SpecialFunction;
  std::string SpecialFunctionValue;
  std::string ChangeCharacterID;
  std::string ShowText;

  static constexpr auto KeyField = &StatusStaticData::ID;
  // A row without an ID is kept (and never found) rather than failing the
  // whole table.
  static constexpr bool AllowsEmptyKey = true;

  // The row, or null; an empty ID has none.
  static const StatusStaticData* GetStaticData(std::string_view inID);

  // The attribute bonus: the Attribute row ATTRIBUTE_ID at AttributeRate,
  // summed once and kept.
  const ::AttributeStaticData& AttributeStaticData() const;
  // The pieces of OnEndStatus that are not empty.
  const std::vector<std::string>& OnEndStatusList() const;
  // The pieces of TYPE, RESISTANCE_TYPE and AuraWorkStatus, empty ones kept.
  const std::vector<std::string>& TYPEs() const;
  const std::vector<std::string>& RESISTANCE_TYPEs() const;
  const std::vector<std::string>& GetAuraWorkStatus() const;
  // A new list of the pieces of FX_STATUS that are not empty.
  std::vector<std::string> FX_STATUS_List() const;
  // TYPE read whole as one integer; 0 when it is not one, or is negative.
  int32_t Element() const;
  // True without ShellElements; else whether the element is one of its
  // pieces (pieces that are no integer count for nothing).
  bool CheckCanHitShellElement(int32_t inElement) const;
  bool CanMove() const { return (LIMIT_TYPE & 1) == 0; }
  bool CanUseSkill() const { return (LIMIT_TYPE & 2) == 0; }
  bool IsPauseAnimation() const {
    return AnimationLimitType == static_cast<int32_t>(::AnimationLimitType::Freeze) ||
           AnimationLimitType == static_cast<int32_t>(::AnimationLimitType::Curse);
  }
  bool IsNeedChangePart() const { return ChangePart == 1; }
  std::string ShowTextString() const;

 private:
  mutable std::optional<std::vector<std::string>> _OnEndStatus;
  mutable std::optional<std::vector<std::string>> _Types;
  mutable int32_t _Element = -1;
  mutable std::optional<std::vector<std::string>> _RESISTANCE_Types;
  mutable std::optional<AttributeData> _AttributeData;
  mutable std::optional<std::set<int32_t>> _ShellElementSet;
  mutable std::optional<std::vector<std::string>> _AuraWorkStatus;
};
BOOST_DESCRIBE_STRUCT(StatusStaticData, (),
                      (ID, STACK_TYPE, STACK_LEVEL, STACK_COUNT, AttributeStack, TYPE, OnEndStatus, PERIOD,
                       TRIGGER_TIME, DelayTrigger, DMG_RATE, DMG_CONSTANT, RESISTANCE_TYPE, ATTRIBUTE_ID, AttributeRate,
                       FX_STATUS, FX_TRIGGER, FairyEffect, PowerValue, HealHPRate, HPShell, HitCountShell,
                       ShellElements, LIMIT_TYPE, AnimationLimitType, ChangePart, IsRemoveOnSkill, IsAura, IsBuff,
                       AuraWorkStatus, AuraWorkRange, SpecialFunction, SpecialFunctionValue, ChangeCharacterID,
                       ShowText))
