#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <map>

class CharacterControl;

// The small sound player every combatant owns: it plays sound templates (an
// audio source on a template object) at its combatant, one instance per
// template, made on first use and played again from its start afterwards.
// A plain object held by the combatant; main thread only.
class CharacterSoundControl {
 public:
  // The owner; set at the owner's start and in its Init.
  engine::Ref<CharacterControl> Character;
  // Template's instance id to the instance playing it.
  std::map<std::uint64_t, engine::Ref<engine::AudioSource>> AudioSourceMap;

  // Nothing while the listener is silent, without an owner or a template.
  // An instance destroyed since its last play is forgotten and nothing plays
  // this time.
  void Play(engine::AudioSource* inPrefab);
};
