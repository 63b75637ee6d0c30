/*
 * Registers the two audio component types with the ComponentRegistry, one call for each, in a
 * fixed order.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace engine::audio {

void RegisterComponents() {
  ComponentRegistry::Register<AudioSource>();
  ComponentRegistry::Register<AudioListener>();
}

}  // namespace engine::audio
