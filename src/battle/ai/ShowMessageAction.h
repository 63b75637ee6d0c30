#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

#include <string>

// Shows the localized text of MessageID as a floating message (the key
// itself when the texts lack it) and ends at once.
class ShowMessageAction : public FSMAction {
 public:
  std::string MessageID;

  void StartAction(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(ShowMessageAction, (FSMAction), (MessageID))
