#include "battle/scene/WaveControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/core/Log.h"

#include <algorithm>

void WaveControl::StartWave() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (!LevelDesign || !battle || battle->LevelDesignControl.get() != LevelDesign.get()) {
    gameObject()->SetActive(false);
    return;
  }
  engine::Log::Info("StartWave[" + gameObject()->name() + "]");
  if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
  StopAllCoroutines();
  WaveEnable = true;
}

void WaveControl::StopWave() {
  if (WaveEnable) WaveFinish = true;
  WaveEnable = false;
}

void WaveControl::PrcoessReviveMonster() {}

bool WaveControl::IsAllMonsterDead() {
  std::erase_if(MonsterList, [](const engine::Ref<CharacterControl>& monster) { return !monster; });
  return std::all_of(MonsterList.begin(), MonsterList.end(),
                     [](const engine::Ref<CharacterControl>& monster) { return monster->IsDead(); });
}

int32_t WaveControl::GetDeadCount() const {
  return static_cast<int32_t>(std::count_if(MonsterList.begin(), MonsterList.end(), [](const engine::Ref<CharacterControl>& m) {
    return m && (m->IsDead() || !m->gameObject()->activeInHierarchy());
  }));
}

int32_t WaveControl::GetLiveCount() const { return static_cast<int32_t>(MonsterList.size()) - GetDeadCount(); }

void WaveControl::OnCharacterDead(CharacterControl* /*inCharacter*/) {
  if (IsFinalWave && LevelDesign && IsAllMonsterDead()) LevelDesign->IsFinalWaveOver = true;
}
