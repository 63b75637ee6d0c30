#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>

// The opening scene's controller: once the opening animation has nearly
// played out, or as soon as the player touches the screen (or holds the left
// mouse button), it asks for the first tutorial stage. It asks every frame
// from then on; the stage controller drops a request while its load runs or
// while the game is not ready.
//
// Lives as long as the opening scene. Main thread only.
class OpeningControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "OpeningControl";
  // The animation's base layer counts as played out from this point on.
  static constexpr float kEndNormalizedTime = 0.98f;

  // The animation that plays the opening; set in the scene.
  engine::Ref<engine::Animator> animator;

  // Asks the stage controller for the first tutorial stage, by its id, with
  // the tutorial loading picture, no patch check and not as a restart.
  void ChangScene();

  // Makes this type and the animation it holds known to scenes and
  // templates.
  static void RegisterTypes();

 protected:
  void Update() override;

 private:
  bool reportedNoStage_ = false;
};
BOOST_DESCRIBE_STRUCT(OpeningControl, (engine::Behaviour), (animator))
