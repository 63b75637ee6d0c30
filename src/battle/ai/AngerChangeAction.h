#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

// Switches the character to its authored alternative materials, at once;
// nothing here switches them back.
class AngerChangeAction : public FSMAction {
 public:
  void StartAction(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(AngerChangeAction, (FSMAction), ())
