#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"

#include <boost/describe.hpp>

#include <string_view>

// A state behaviour of closing animations: when the state it sits on stops
// playing, the animated object is hidden.
class UIClose : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "UIClose";

  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(UIClose, (engine::StateMachineBehaviour), ())
