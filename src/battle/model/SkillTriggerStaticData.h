#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SkillStaticData;

// A row of "StaticData/SKILL_TRIGGER": one trigger of a skill, the missile it
// launches and the numbers of the missile's hits. Keyed by SKILL_ID, then
// INDEX; a later row with the same skill and index replaces the earlier one.
//
// Rows are shared and read-only once loaded; the status list is a cache
// filled on first read, on the main thread. InitStaticData runs on the
// table-parse thread.
struct SkillTriggerStaticData {
  using IndexMap = ::StaticDataMap<int32_t, SkillTriggerStaticData>;
  using SkillMap = ::StaticDataMap<std::string, IndexMap>;

  std::string SKILL_ID = "0";
  int32_t INDEX = 0;
  // Loaded from the missile template cache under "Missile".
  std::string MISSILE_NAME;
  // Missiles of one firing, spread in a fan; 0 and 1 both fire one.
  int32_t MISSILE_COUNT = 0;
  // Degrees between the missiles of a fan.
  int32_t ANGLE = 0;
  // 1: the missile rides with its caster; 2: it carries its caster along.
  int32_t BIND_TYPE = 0;
  float DMG_RATE = 0.0f;
  int32_t DMG_CONSTANT = 0;
  float DMG_MaxHpRate = 0.0f;
  // Chance that a hit adds STATUS_IDs to its target. A "0" cell keeps 1, as
  // every "0" cell keeps its default: such a trigger always adds them.
  float PROBABILITY = 1.0f;
  std::string STATUS_IDs;
  int32_t IS_CONTINUE = 0;
  // Hits per second on one target of a continuing missile.
  float FREQUENCY = 0.0f;
  float FLY_VALUE = 0.0f;
  float IRT_VALUE = 0.0f;
  std::string WARNINGEFFECT;
  // Seconds, not milliseconds, after the cast at which the trigger fires by
  // itself.
  float DELAY_MSTIME = 0.0f;
  bool IsOnlyBoss = false;
  // Above 0: the factor of the damage cap.
  int32_t MaxDamageRate = 0;

  static inline SkillMap s_StaticDataMap;

  // With IsFouce false and rows already stored, nothing happens (true).
  // Otherwise the table is emptied and refilled in record order. Fails (false,
  // logged, the table left empty) on a text without a header.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The row, or null (also for a skill without rows).
  static const SkillTriggerStaticData* GetStaticData(std::string_view inSkillID, int32_t inIndex);
  static const SkillMap& StaticDataMap() { return s_StaticDataMap; }

  // The SKILL row of SKILL_ID, or null. Looked up on each read: a reload of
  // the skill table frees the rows a kept pointer would point at.
  const ::SkillStaticData* SkillStaticData() const;
  // STATUS_IDs split on "-", empty pieces kept.
  const std::vector<std::string>& StatusList() const;
  bool IsContinue() const { return IS_CONTINUE == 1; }
  bool IsBindPlayer() const { return BIND_TYPE == 1; }
  bool IsBindMissile() const { return BIND_TYPE == 2; }
  // A carrying missile that only moves its owner and deals no damage.
  bool IsPureMoveMissile() const {
    return BIND_TYPE == 2 && IS_CONTINUE == 1 && DMG_RATE <= 0.0f && DMG_CONSTANT == 0 && DMG_MaxHpRate == 0.0f;
  }
  bool IsCharge() const { return false; }

 private:
  mutable std::optional<std::vector<std::string>> m_StatusList;
};
BOOST_DESCRIBE_STRUCT(SkillTriggerStaticData, (),
                      (SKILL_ID, INDEX, MISSILE_NAME, MISSILE_COUNT, ANGLE, BIND_TYPE, DMG_RATE, DMG_CONSTANT,
                       DMG_MaxHpRate, PROBABILITY, STATUS_IDs, IS_CONTINUE, FREQUENCY, FLY_VALUE, IRT_VALUE,
                       WARNINGEFFECT, DELAY_MSTIME, IsOnlyBoss, MaxDamageRate))
