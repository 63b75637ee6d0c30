#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>

// A row of "StaticData/SkillEffectTriggerStaticData": one numbered decorative
// effect of a skill, played on the caster when a clip event names its index.
// Keyed by SkillID, then Index; a later row with the same pair replaces the
// earlier one.
//
// Rows are shared and read-only once loaded. InitStaticData runs on the
// table-parse thread.
struct SkillEffectTriggerStaticData {
  using IndexMap = ::StaticDataMap<int32_t, SkillEffectTriggerStaticData>;
  using SkillMap = ::StaticDataMap<std::string, IndexMap>;

  std::string SkillID = "0";
  int32_t Index = 0;
  // The effect played on the caster.
  std::string Effect;

  static inline SkillMap s_StaticDataMap;

  // As SkillTriggerStaticData::InitStaticData.
  static bool InitStaticData(std::string_view inDataText, bool IsFouce);
  static void ClearStaticData() { s_StaticDataMap.clear(); }

  // The row, or null (also for a skill without rows).
  static const SkillEffectTriggerStaticData* GetStaticData(std::string_view inSkillID, int32_t inIndex);
};
BOOST_DESCRIBE_STRUCT(SkillEffectTriggerStaticData, (), (SkillID, Index, Effect))
