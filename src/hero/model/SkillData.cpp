/*
 * Resolves a skill to table rows: the genre alone finds its skill row, the genre with the next
 * level its upgrade row.
 */
#include "hero/model/SkillData.h"

#include "hero/model/SkillTableSource.h"
#include "hero/model/SkillUpgradeStaticData.h"

#include <limits>

const SkillStaticData* SkillData::StaticData() const { return SkillTableSource::Find(Genre); }

const SkillUpgradeStaticData* SkillData::UpgradeStaticData() const {
  // Level + 1 would overflow a signed integer here.
  if (Level == std::numeric_limits<int32_t>::max()) return nullptr;
  return SkillUpgradeStaticData::GetStaticData(Genre, Level + 1);
}
