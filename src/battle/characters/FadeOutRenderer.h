#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/render/Material.h"

#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <string_view>

// The fade of a broken object: WaitTime seconds after the state is entered,
// once for the life of the behaviour, every active renderer under the
// animator (but those whose names contain ExceptionName) dissolves away
// through its own copies of FadeoutMaterial, keeping the texture each slot
// had; without ExceptionName the colliders of the breakable above (or of
// the animated object) go too. Then the animator stops. A state without a
// FadeoutMaterial dissolves the renderers' own materials.
class FadeOutRenderer : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "FadeOutRenderer";

  float WaitTime = 1.0f;
  std::shared_ptr<engine::Material> FadeoutMaterial;
  float FadeoutSpeed = 1.0f;
  std::string ExceptionName;
  // Kept while running.
  float EnterTime = 0.0f;
  bool IsFadeout = false;

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(FadeOutRenderer, (), (WaitTime, FadeoutMaterial, FadeoutSpeed, ExceptionName))
