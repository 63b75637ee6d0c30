#pragma once

#include "battle/ai/FSMAction.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

class CharacterControl;

// Whom a target search picks.
enum class EFindCondition : int32_t { Nearest = 0, LowestHP = 1, ByName = 2, Player = 3, Random = 4, Self = 5 };
BOOST_DESCRIBE_ENUM(EFindCondition, Nearest, LowestHP, ByName, Player, Random, Self)

// Chooses the runner's target among the registered characters: filtered by
// camp, visibility, life, distance and facing, then picked by the rule. A
// search inside the distance band comes first; when it finds nobody the band
// is dropped, so the band only ranks.
class FindTargetFSMAction : public FSMAction {
 public:
  EFindCondition FindCondition = EFindCondition::Nearest;
  float MinDistance = 0;
  float MaxDistance = 100;
  // Degrees between the facing and the candidate; 0 or less: no limit.
  float Angle = -1;
  bool FindInvisible = false;
  // Own camp only instead of other camps only.
  bool IsSameCamp = false;
  bool FuzzyMatch = false;
  bool NoMonster = false;
  std::string MatchName;
  // Search budget, counted in frame durations of the attempts.
  float Timeout = 2;
  // Keep searching until a target is found or the budget is spent.
  bool NotNULL = true;

  void StartAction(FSMAIControl& inAI) override;

  static CharacterControl* FindPlayer(FSMAIControl& inAI, const FindTargetFSMAction& inFinder, bool inCheckDistance);
  static bool CheckCondition(const CharacterControl* inSource, const CharacterControl* inTarget,
                             const FindTargetFSMAction& inFinder, bool inCheckDistance);

 private:
  CoroutineTask ProcessFind(FSMAIControl& inAI);
};
BOOST_DESCRIBE_STRUCT(FindTargetFSMAction, (FSMAction),
                      (FindCondition, MinDistance, MaxDistance, Angle, FindInvisible, IsSameCamp, FuzzyMatch, NoMonster,
                       MatchName, Timeout, NotNULL))
