#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

#include <cstdint>

// Adds to the power gauge of the runner's current target, at once; the
// gauge's own rules decide what it takes.
class PowerUpAction : public FSMAction {
 public:
  int32_t AddPowerUpValue = 0;

  void StartAction(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(PowerUpAction, (FSMAction), (AddPowerUpValue))
