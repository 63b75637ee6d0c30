/*
 * Adds up scaled frame time and requests its object's destruction once lifeTime is reached.
 */
#include "engine/render/TimedSelfDestruct.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace engine {

void TimedSelfDestruct::Update() {
  elapsed_ += Time::deltaTime();
  if (elapsed_ >= lifeTime) Destroy(gameObject());
}

}  // namespace engine
