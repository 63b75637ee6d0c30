#include "foundation/ui/UVOffsetControl.h"

#include "engine/runtime/Time.h"

void UVOffsetControl::Update() {
  engine::Renderer* renderer = SelfRenderer.get();
  // Counted on the shared slots, so a slot that is not there makes no copies.
  if (!renderer || Index < 0 || static_cast<std::size_t>(Index) >= renderer->sharedMaterials.size()) return;
  const auto& materials = renderer->materials();
  const auto& material = materials[static_cast<std::size_t>(Index)];
  if (!material) return;
  const float time = engine::Time::time();
  material->set_mainTextureOffset({time * scrollSpeedX, time * scrollSpeedY});
}
