#pragma once

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>

class CharacterControl;

// The state behaviours of the character state machines: through them the
// animation assets decide when a body is invincible, when an idle hit keeps
// it in place, when pending hit reactions are dropped, when a skill's start
// phase ends, when the body is hidden and when it pauses at the end of a
// state. Each finds the combatant's parts on the animator's own object; a
// part missing there (a controller on a child counts as missing) makes the
// behaviour do nothing. The fade of breakables is FadeOutRenderer.
//
// Time stamps are absolute scaled game times: held while the state plays,
// cleared on leaving it, and lapsing 0.1 s after the last frame should the
// exit call never come. Main thread only, during the animator's step.

// A marker for the content; does nothing.
class NormalAttackNotify : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "NormalAttackNotify";
};
BOOST_DESCRIBE_STRUCT(NormalAttackNotify, (), ())

// Entering idle drops pending hit reactions, so one queued during a skill
// does not play later.
class OnIdle : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "OnIdle";
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(OnIdle, (), ())

// As OnIdle, for the run state.
class OnMove : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "OnMove";
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(OnMove, (), ())

// Leaving the state stops the animator for a frame; the driver then crawls
// for PauseTime seconds. Without the driver it stays stopped.
class PauseOnEnd : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "PauseOnEnd";
  float PauseTime = 0.0f;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(PauseOnEnd, (), (PauseTime))

// Leaving the start state ends the skill's start phase.
class StartSkillEndNotify : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "StartSkillEndNotify";
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(StartSkillEndNotify, (), ())

// The body is invincible while the state plays.
class InvincibleNotify : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "InvincibleNotify";
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(InvincibleNotify, (), ())

// A marker for the content; does nothing.
class IsInSkillStateNotify : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "IsInSkillStateNotify";
};
BOOST_DESCRIBE_STRUCT(IsInSkillStateNotify, (), ())

// A marker for the content; does nothing.
class SkillEndBehaviour : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "SkillEndBehaviour";
};
BOOST_DESCRIBE_STRUCT(SkillEndBehaviour, (), ())

// The body is hidden while the state plays.
class HideRenderer : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "HideRenderer";
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(HideRenderer, (), ())

// After an idle hit the body may not move until the state has played
// CancelNormalizedTime of itself. A CancelNormalizedTime of 0 locks it for
// the whole state (it has no cancel point). The combatant found on the first
// entry is kept.
class MoveLimit : public engine::StateMachineBehaviour {
 public:
  static constexpr std::string_view kTypeName = "MoveLimit";
  engine::Ref<::CharacterControl> CharacterControl;
  float CancelNormalizedTime = 0.0f;
  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo, int layerIndex) override;
};
BOOST_DESCRIBE_STRUCT(MoveLimit, (), (CancelNormalizedTime))

namespace AnimationStateBehaviours {
// Makes the behaviours above and FadeOutRenderer known to state machines.
void RegisterTypes();
}  // namespace AnimationStateBehaviours
