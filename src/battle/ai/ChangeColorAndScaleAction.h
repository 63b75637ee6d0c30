#pragma once

#include "battle/ai/ChangeColorAndScale.h"
#include "battle/ai/FSMAction.h"
#include "engine/core/Math.h"

#include <boost/describe.hpp>

// Pulses the acting character's tint and size for ContinueTime seconds
// (wall clock), adding the pulse component to it when it has none. Leaving
// the state mid-pulse ends the pulse, so the character never keeps the tint.
class ChangeColorAndScaleAction : public FSMAction {
 public:
  ChangeColorAndScale::ChangeMode Mode = ChangeColorAndScale::ChangeMode::ColorAndScale;
  engine::Color ToColor = engine::Color::white();
  float ColorSpeed = 1;
  engine::Vector3 ToScale = engine::Vector3::one();
  float ScaleSpeed = 1;
  float ContinueTime = 3;

  void StartAction(FSMAIControl& inAI) override;
  void OnChangeState(FSMAIControl& inAI, AIState* inNewState) override;

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(ChangeColorAndScaleAction, (FSMAction),
                      (Mode, ToColor, ColorSpeed, ToScale, ScaleSpeed, ContinueTime))
