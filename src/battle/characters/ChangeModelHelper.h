#pragma once

#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

class CharacterControl;
struct CharacterStaticData;
struct LevelEventStaticData;

// Turns a living combatant into the model of another Character row and
// back. A model is a template with components of its own, so the change
// builds a new combatant from the new template, hands over what others hold
// of the old one (numbers, bars, camera, room link, registry name, control,
// AI, rider) and destroys the old one. Static operations, no state.
//
// Main thread only; the tasks advance once per frame.
class ChangeModelHelper {
 public:
  // Two steps: the old combatant stops its skill and the template loads
  // (the old one fights on meanwhile), then the new combatant takes over.
  static engine::Task ChangeModel(engine::Ref<CharacterControl> inCharacter,
                                  const CharacterStaticData* inNewCharacterStaticData);
  // ChangeModel as a task of the battle root (of the combatant without one).
  static void StartChangeModel(CharacterControl& inCharacter, const CharacterStaticData* inNewCharacterStaticData);
  // The skill lists for a model: the hero's own for its own row, else the
  // row's monster skills dealt alternately to the chain and the buttons.
  static void ProcessSkill(CharacterControl& inCharacter, const CharacterStaticData& inCharacterStaticData,
                           const LevelEventStaticData* inAccountLevel);
  static void ProcessCamera(CharacterControl& inCharacter, const CharacterStaticData& inCharacterStaticData,
                            CharacterControl* inOldCharacter);
  // Builds a rider from the old model's body part on a mount model.
  static engine::Task ProcessMount(engine::Ref<CharacterControl> inCharacter,
                                   engine::Ref<CharacterControl> inNewCharacter);
  // Hooks the input's debug key and the transformation statuses to it.
  static void Install();
};
