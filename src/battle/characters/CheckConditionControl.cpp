/*
 * Reads the stage's two flags afresh at each call and keeps no state.
 */
#include "battle/characters/CheckConditionControl.h"

#include "battle/scene/BattleStageControl.h"

bool CheckConditionControl::CanUseSkill() {
  const BattleStageControl* battle = BattleStageControl::Instance();
  return !battle || (battle->IsGameStart && !battle->IsEndGame);
}
