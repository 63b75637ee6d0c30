#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A row of "StaticData/BONUS_SKILL": a passive bonus skill that grants
// statuses when a battle event of its CONDITION happens to a combatant who
// owns it (its attribute row lists it). Keyed by ID; a later row with a
// repeated ID replaces the earlier one.
//
// Rows are shared and read-only once loaded; the split lists are caches
// filled on first read, on the main thread. InitStaticData runs on the
// table-parse thread.
struct BonusSkillStaticData : StaticDataTable<BonusSkillStaticData, std::string> {
  // No row cools down for less than this many seconds.
  static constexpr int32_t MinCDTime = 1;

  // The condition codes an event names.
  static constexpr std::string_view Condition_Hit = "0";
  static constexpr std::string_view Condition_OnHit = "1";
  static constexpr std::string_view Condition_OnCritical = "2";
  static constexpr std::string_view Condition_OnState_Dizzy = "3";
  static constexpr std::string_view Condition_OnState_Freeze = "4";
  static constexpr std::string_view Condition_OnSkill = "5";
  static constexpr std::string_view Condition_Critical = "6";
  static constexpr std::string_view Condition_OnCurse = "7";
  static constexpr std::string_view Condition_OnHitFly = "8";
  // Own HP after the blow at most 30 %, at most 50 % (above 30 %), below 100 %
  // (above 50 %): an event gives at most one of the three.
  static constexpr std::string_view Condition_OnHP30_Self = "9";
  static constexpr std::string_view Condition_OnHP50_Self = "10";
  static constexpr std::string_view Condition_OnHP100_Self = "11";
  static constexpr std::string_view Condition_OnStatus = "12";
  // The same three of the other combatant's HP.
  static constexpr std::string_view Condition_OnHP30_Target = "13";
  static constexpr std::string_view Condition_OnHP50_Target = "14";
  static constexpr std::string_view Condition_OnHP100_Target = "15";

  std::string ID;
  std::string CONDITION = "0";
  // Element codes the event must carry; empty: any.
  std::string TYPE;
  // Skill IDs the event's skill must be one of; empty: any skill.
  std::string GENRE;
  // Stack types of which the owner must hold one; empty: any.
  std::string StackTypeID;
  float PROBABILITY = 0.0f;
  // STATUS ids granted.
  std::string STATUS;
  // The row's share of the attack value of whoever owns it.
  float SkillValue = 0.0f;
  std::string BSkillTips;
  // Seconds of cooldown after the row granted; at least MinCDTime once
  // loaded.
  float TriggerCDTime = 0.0f;

  static constexpr auto KeyField = &BonusSkillStaticData::ID;
  // A row without an ID is kept (and never found) rather than failing the
  // whole table.
  static constexpr bool AllowsEmptyKey = true;
  static void OnStaticDataAdded(BonusSkillStaticData& stored);

  // The row, or null; an empty ID has none.
  static const BonusSkillStaticData* GetStaticData(std::string_view inID);

  // The columns split on "-"; an empty column gives one empty piece.
  const std::vector<std::string>& TYPEs() const;
  const std::vector<std::string>& GnereList() const;
  const std::vector<std::string>& StackTypes() const;
  const std::vector<std::string>& StatusList() const;
  std::string Tip() const;
  // The designers' description of CONDITION; empty for an unknown code.
  std::string GetConditionString() const;

  // The STATUS ids this row grants for an event with these element codes,
  // skill (empty for a status event) and held stack types: when the element,
  // skill and held-status filters pass, one draw decides by PROBABILITY;
  // otherwise nothing is drawn. An empty list when nothing is granted.
  std::vector<std::string> GetRandomBonusSkill(const std::vector<std::string>& inTYPEs, std::string_view inGENRE,
                                               const std::vector<std::string>& inStatusType) const;

 private:
  mutable std::optional<std::vector<std::string>> _Types;
  mutable std::optional<std::vector<std::string>> _GenreList;
  mutable std::optional<std::vector<std::string>> _StackTypes;
  mutable std::optional<std::vector<std::string>> _StatusList;
};
BOOST_DESCRIBE_STRUCT(BonusSkillStaticData, (),
                      (ID, CONDITION, TYPE, GENRE, StackTypeID, PROBABILITY, STATUS, SkillValue, BSkillTips,
                       TriggerCDTime))
