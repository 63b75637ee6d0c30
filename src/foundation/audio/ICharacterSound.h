#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

// A battle character as the sound control sees it; the battle's character
// component implements it. The sound control never keeps the pointer across
// frames without the handle of CharacterComponent, which tells whether the
// character still exists.
class ICharacterSound {
 public:
  virtual ~ICharacterSound() = default;

  // The character's own component: its handle says whether the character is
  // still there, and its object is where a fallback sound plays.
  virtual engine::Component* CharacterComponent() = 0;
  // The character's sound component plays its own copy of the template
  // (CharacterSoundControl.Play).
  virtual void PlayCharacterSound(engine::AudioSource* inTemplate) = 0;
};
