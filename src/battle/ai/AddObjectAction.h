#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

#include <string>

// Hangs a copy of an object template on the acting character (on one of its
// parts when BoneName names one), or only takes the copy of that name off.
// The template loads without blocking, so the action may end after the
// runner has moved on; a copy that arrives then is still attached, but ends
// nothing: the runner's current action is no longer this run.
class AddObjectAction : public FSMAction {
 public:
  std::string PrefabName;
  std::string BoneName;
  std::string ObjectName = "AddObject";
  bool IsRemove = false;
  // A removal also breaks the stay-undetected star.
  bool IsQuestRemove = true;

  void StartAction(FSMAIControl& inAI) override;
  // Destroys the last active object of the character's tree named ObjectName.
  void RemoveObject(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(AddObjectAction, (FSMAction), (PrefabName, BoneName, ObjectName, IsRemove, IsQuestRemove))
