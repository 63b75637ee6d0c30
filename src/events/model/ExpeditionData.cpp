/*
 * Finds a level's opponent with a bounds check and tells whether the current one is still to be
 * fetched.
 */
#include "events/model/ExpeditionData.h"

namespace Expedition {

AccountData* ExpeditionData::GetEnemy(int inIndex) {
  if (inIndex < 0 || inIndex >= static_cast<int>(Enemys.Enemys.size())) return nullptr;
  return &Enemys.Enemys[static_cast<size_t>(inIndex)];
}

const AccountData* ExpeditionData::GetEnemy(int inIndex) const {
  return const_cast<ExpeditionData*>(this)->GetEnemy(inIndex);
}

// At level 15 the run is over, so a missing opponent no longer counts.
bool ExpeditionData::NeedQueryEnemy() const {
  return Info.Level <= ExpeditionInfo::MaxLevel && !GetEnemy(Info.Level);
}

}  // namespace Expedition
