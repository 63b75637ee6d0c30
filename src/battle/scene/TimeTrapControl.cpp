/*
 * Puts the base trap's hits behind a hide-and-show cycle: a qualifying entry starts the cycle
 * while the trap is hidden, and contacts are passed to the base's ProcessTrap while IsShow is set.
 */
#include "battle/scene/TimeTrapControl.h"

#include "battle/characters/CharacterControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/EngineHelper.h"

void TimeTrapControl::Start() {
  TrapControl::Start();
  EngineHelper::SetActivity(ShowHideObject.get(), false);
}

void TimeTrapControl::OnTriggerEnter(engine::Collider* other) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!other || !battle || !battle->MainPlayerControl) return;
  engine::GameObject* object = other->gameObject();
  if (!PassesSideFilter(*object, *battle->MainPlayerControl) || !object->GetComponent<CharacterControl>()) return;
  if (IsShow)
    StartCoroutine(TrapControl::ProcessTrap(other));
  else
    StartCoroutine(ProcessTrap());
}

void TimeTrapControl::OnTriggerStay(engine::Collider* other) {
  // This is how a character that woke the trap and stayed inside gets hurt, since the cycle itself
  // deals no damage.
  if (IsShow) StartCoroutine(TrapControl::ProcessTrap(other));
}

engine::Task TimeTrapControl::ProcessTrap() {
  co_yield engine::WaitForSeconds{StartWaitTime};
  IsShow = true;
  EngineHelper::SetActivity(ShowHideObject.get(), true);
  co_yield engine::WaitForSeconds{EndWaitTime};
  IsShow = false;
  EngineHelper::SetActivity(ShowHideObject.get(), false);
  // A trap that stays is hidden again here and can be woken by the next entry.
  if (!IsOnceDestory) co_return;
  co_yield engine::WaitForEndOfFrame{};
  engine::Destroy(gameObject());
}
