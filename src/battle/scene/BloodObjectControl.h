#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

namespace engine {
class Collider;
}

// A healing pickup of the level. The main player, alive and hurt, who walks
// into its sphere trigger regains AddHP_percent of the maximum HP; the
// pickup then rests for RecoverTime seconds of game time and comes back.
// Helpers, monsters and a player at full HP pass through it untouched.
//
// Its object carries the sphere trigger and an animator with the triggers
// "use" and "recover". Main thread only; the rest is a task of this
// component, so a pickup switched off while resting stays used.
class BloodObjectControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BloodObjectControl";
  static constexpr std::string_view UseTrigger = "use";
  static constexpr std::string_view RecoverTrigger = "recover";

  // Share of the player's maximum HP healed.
  float AddHP_percent = 0.5f;
  // Seconds of rest after each use.
  float RecoverTime = 60;
  // The visible pickup, hidden while it rests (with IsOnce).
  engine::Ref<engine::GameObject> BloodObjectEffect;
  // Use plays "use" and hides BloodObjectEffect until it recovers.
  bool IsOnce = true;
  // Resting.
  bool IsUsed = false;

  // The heal of a maximum HP: its share truncated toward zero
  // (level_rules::WholeShareOfMaxHP of the traps).
  static int64_t HealAmount(int64_t inMaxHP, float inPercent);

  // Waits out the rest, then makes the pickup usable and shown again.
  engine::Task Recover();

 protected:
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  void SetColliderEnabled(bool inEnabled);
  void SetAnimatorTrigger(std::string_view inTrigger);
};
BOOST_DESCRIBE_STRUCT(BloodObjectControl, (engine::Behaviour), (AddHP_percent, RecoverTime, BloodObjectEffect, IsOnce))
