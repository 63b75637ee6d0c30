/*
 * Writes a rising, capped value into the materials of the renderer beside it, then disables that
 * renderer.
 */
#include "engine/render/DissolveTimer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"

#include <algorithm>

namespace engine {

void DissolveTimer::Update() {
  Renderer* renderer = GetComponent<Renderer>();
  // The clock stands still while the renderer is off, so this also ends the updates' work after
  // the dissolve.
  if (!renderer || !renderer->enabled()) return;
  elapsedTime += Time::deltaTime();
  value_ = std::min(elapsedTime * speed, kEnd);
  for (const auto& material : renderer->materials())
    if (material) material->SetFloat(kProperty, value_);
  if (value_ >= kEnd) renderer->set_enabled(false);
}

}  // namespace engine
