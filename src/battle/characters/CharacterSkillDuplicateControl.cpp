/*
 * Two maps share the DuplicateType key: one holds the ticks of the latest launch, the other the
 * missiles listed for that type. A launch goes through DestoryAllMissile before it records itself,
 * and DestoryMissile takes missiles out again.
 */
#include "battle/characters/CharacterSkillDuplicateControl.h"

#include "battle/characters/MissileControl.h"

#include <algorithm>

void CharacterSkillDuplicateControl::CreateMissile(MissileControl* inMissile, int64_t inTicks) {
  if (!inMissile || inMissile->DuplicateType.empty()) return;
  const std::string& type = inMissile->DuplicateType;
  // Has to run before the ticks are overwritten. With 100 stored, a launch at 200 ends the listed
  // missiles; a second launch at 200 then finds equal ticks and ends nothing.
  DestoryAllMissile(type, inTicks);
  LastMissileTicks[type] = inTicks;
  LastMissileMap[type].emplace_back(inMissile);
}

void CharacterSkillDuplicateControl::DestoryAllMissile(const std::string& inDuplicateType, int64_t inTicks) {
  auto ticks = LastMissileTicks.find(inDuplicateType);
  if (ticks == LastMissileTicks.end() || ticks->second == inTicks) return;
  auto list = LastMissileMap.find(inDuplicateType);
  if (list == LastMissileMap.end()) return;
  // Ending a missile takes it out of the list.
  const std::vector<engine::Ref<MissileControl>> copy = list->second;
  for (const auto& missile : copy)
    if (MissileControl* live = missile.get(); live && live->gameObject()->activeSelf()) live->Finish(nullptr, false);
}

void CharacterSkillDuplicateControl::DestoryMissile(MissileControl* inMissile) {
  if (!inMissile) return;
  auto list = LastMissileMap.find(inMissile->DuplicateType);
  if (list == LastMissileMap.end()) return;
  std::erase_if(list->second, [inMissile](const auto& m) { return !m || m.get() == inMissile; });
}
