#pragma once

#include "battle/ai/FSMAction.h"
#include "engine/core/Object.h"
#include "foundation/effects/EffectControl.h"

#include <boost/describe.hpp>

#include <cstdint>

// Puts the character at a new place at once: an authored point of its wave,
// or just in front of the main player; then ends a tick later.
class ChangePositionAction : public FSMAction {
 public:
  enum class ChangeType : int32_t { FixedPosition = 0, NearPlayer = 1 };
  BOOST_DESCRIBE_NESTED_ENUM(ChangeType, FixedPosition, NearPlayer)

  ChangeType Type = ChangeType::FixedPosition;
  // For FixedPosition, in the space of the character's wave object.
  engine::Vector3 TargetPosition;
  // Carried by the graph files; the jump shows no effect of its own.
  engine::Ref<::EffectControl> Effect;
  float EffectTime = 0.5f;
  engine::Vector3 EffectOffset;
  // Half-widths of the spread: x across x, and y across z (z is unused), as
  // the graphs were authored.
  engine::Vector3 RandomDiff;

  // The distance in front of the player for NearPlayer.
  static constexpr float kNearMin = 1.5f;
  static constexpr float kNearMax = 2.0f;

  void StartAction(FSMAIControl& inAI) override;

  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(ChangePositionAction, (FSMAction),
                      (Type, TargetPosition, Effect, EffectTime, EffectOffset, RandomDiff))
