/*
 * Steps the particles by hand; the last Simulate argument is true in OnEnable to restart and false
 * in Update to continue.
 */
#include "foundation/ui/UnscaledParticleSystem.h"

#include "engine/runtime/Time.h"

void UnscaledParticleSystem::OnEnable() {
  if (engine::ParticleSystem* system = ps.get()) system->Simulate(engine::Time::unscaledDeltaTime(), withChildren, true);
}

void UnscaledParticleSystem::Update() {
  if (engine::ParticleSystem* system = ps.get())
    system->Simulate(engine::Time::unscaledDeltaTime(), withChildren, false);
}
