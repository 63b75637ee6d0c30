/*
 * Resolves the watched monster through the battle's character map on state entry, then polls it on
 * each update and sets the animator's bool once the delay has run out.
 */
#include "battle/scene/WaitMonsterDead.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/Time.h"

void WaitMonsterDead::OnStateEnter(engine::Animator& /*animator*/, const engine::AnimatorStateInfo& /*stateInfo*/,
                                   int /*layerIndex*/) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle) return;
  auto found = battle->CharacterMap.find(MonsterName);
  TargetMonster = found == battle->CharacterMap.end() ? engine::Ref<CharacterControl>() : found->second;
}

void WaitMonsterDead::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& /*stateInfo*/,
                                    int /*layerIndex*/) {
  if (!TargetMonster || !TargetMonster->IsDead()) return;
  const float now = engine::Time::time();
  if (!m_SawDead) {
    m_SawDead = true;
    EnterTime = now;
  }
  // Seen dead at 10.0, the bool is set from the first update past 11.5 on, while the monster still
  // counts as dead.
  if (now - EnterTime > kWaitSeconds) animator.SetBool(BoolName, SetBool);
}
