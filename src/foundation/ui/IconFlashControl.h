#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string_view>

// A state behaviour of icon animators: each time its state is entered, the
// animator's "Flash" trigger fires after a random wait of MinSec to MaxSec
// seconds of game time, so icons side by side do not flash together. The
// wait runs on the application object (ServiceHost) and fires nothing once
// the animator is gone.
class IconFlashControl : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "IconFlashControl";

  float MinSec = 0;
  float MaxSec = 5;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  // The delay is drawn at once; the task keeps nothing of this behaviour.
  engine::Task DelayPlay(engine::Animator& animator) const;

 private:
  static engine::Task CoFlash(engine::Ref<engine::Animator> animator, float delay);
};
BOOST_DESCRIBE_STRUCT(IconFlashControl, (engine::StateMachineBehaviour), (MinSec, MaxSec))
