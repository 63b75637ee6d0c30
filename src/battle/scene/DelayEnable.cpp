/*
 * Awake hides the children and Start launches the coroutine that later shows them.
 */
#include "battle/scene/DelayEnable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

void DelayEnable::Awake() { SetChildrenActive(false); }

void DelayEnable::Start() { StartCoroutine(CoEnable()); }

engine::Task DelayEnable::CoEnable() {
  co_yield engine::WaitForEndOfFrame{};
  co_yield engine::WaitForSeconds{DelayTime};
  SetChildrenActive(true);
}

// Leaves this object itself active, so its coroutine can run.
void DelayEnable::SetChildrenActive(bool inActive) {
  engine::Transform* self = transform();
  for (int i = 0; i < self->childCount(); ++i) self->GetChild(i)->gameObject()->SetActive(inActive);
}
