/*
 * Adds up frame time and sends once delay is reached; fired_ is set before sending, so a re-enable
 * inside the handler still restarts the wait.
 */
#include "foundation/ui/UITimedEvent.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"

void UITimedEvent::Update() {
  if (fired_) return;
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ < delay) return;
  fired_ = true;
  engine::PersistentCall call;
  call.method = method;
  engine::UIHandlers::Send(*gameObject(), call);
}
