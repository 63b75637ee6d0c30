#pragma once

#include "battle/ai/FSMAction.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string>

class BreakObjectControl;
class CharacterControl;
struct SkillStaticData;

// Sends the runner's character against a breakable object of the level: it
// finds the object by its registered name, walks up to it (stepping aside
// while it makes no headway), turns and casts one skill at it. Searching,
// walking and attacking share the Timeout budget.
class AttackBreakObjectAction : public FSMAction {
 public:
  // A position in the character row's skill list, else the skill's id.
  int SkillIndex = 0;
  bool IsCharacterSkillList = true;
  bool FindFuzzyMatch = false;
  std::string FindMatchName;
  float TrackDistance = 5;
  float Timeout = 5;

  void StartAction(FSMAIControl& inAI) override;

  // A standing (Blood 1 or more) breakable object of that name, or none.
  BreakObjectControl* GetBreakObj() const;
  // Each sub-task spends from its own copy of the time already spent.
  CoroutineTask TrackBreakObj(FSMAIControl& inAI, engine::Ref<BreakObjectControl> inObject, float inTime);
  CoroutineTask AttackBreakObj(FSMAIControl& inAI, engine::Ref<BreakObjectControl> inObject, float inTime);
  // True when the cast started.
  static bool Attack(CharacterControl& inCaster, engine::Vector3 inDirection, const SkillStaticData& inSkill);

 private:
  CoroutineTask Process(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(AttackBreakObjectAction, (FSMAction),
                      (SkillIndex, IsCharacterSkillList, FindFuzzyMatch, FindMatchName, TrackDistance, Timeout))
