#include "battle/scene/LevelDesignControl.h"

#include "battle/scene/BattleStageControl.h"
#include "engine/core/Log.h"

void LevelDesignControl::OnPlayerDead() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->IsGameStart || battle->IsEndGame) return;
  engine::Log::Info("Player Dead Wave Failed...");
  ++PlayerDeadCount;
}
