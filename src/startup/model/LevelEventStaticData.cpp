/*
 * Finds the neighbouring and highest levels of the account level table, honouring the feature
 * switches a level depends on.
 */
#include "startup/model/LevelEventStaticData.h"

#include "foundation/core/BaseBitData.h"
#include "foundation/core/DataTable.h"

const LevelEventStaticData* LevelEventStaticData::GetLastStaticData(int32_t inLevel) {
  // Guards the subtraction, as signed overflow is undefined; GetNextStaticData does the same at
  // the other end.
  return inLevel == INT32_MIN ? nullptr : GetStaticData(inLevel - 1);
}

const LevelEventStaticData* LevelEventStaticData::GetNextStaticData(int32_t inLevel, std::string_view inVersionString) {
  if (inLevel == INT32_MAX) return nullptr;
  const LevelEventStaticData* next = GetStaticData(inLevel + 1);
  return next && next->CheckVersion(inVersionString) ? next : nullptr;
}

const LevelEventStaticData* LevelEventStaticData::GetMaxStaticData(int32_t /*inLevel*/,
                                                                   std::string_view inVersionString) {
  // Climbs until a row is missing or switched off, then returns the one below: with level 4 off,
  // the loop ends at 4 and row 3 is returned. A gap therefore hides all higher levels.
  int32_t level = 1;
  for (const LevelEventStaticData* row = GetStaticData(level); row && row->CheckVersion(inVersionString);
       row = GetStaticData(level)) {
    if (level >= MaxWalkLevel) return row;
    ++level;
  }
  return GetStaticData(level - 1);
}

const std::vector<std::string>& LevelEventStaticData::VersionControlList() const {
  if (!m_VersionControlList) {
    m_VersionControlList.emplace();
    for (std::string_view id : DataTable::SplitCell(VersionControl)) m_VersionControlList->emplace_back(id);
  }
  return *m_VersionControlList;
}

bool LevelEventStaticData::CheckVersion(std::string_view inVersionString) const {
  // Rows without switches skip both the bit parsing and the cached list.
  if (VersionControl.empty()) return true;
  BaseBitData bits;
  bits.SetBitString(inVersionString);
  for (const std::string& id : VersionControlList()) {
    int32_t number = 0;
    // One switch that is off is enough to close the level.
    if (DataTable::TryParseInt32(id, number) && !bits.IsContainIndex(number)) return false;
  }
  return true;
}
