#pragma once

#include "battle/ai/FindTargetFSMAction.h"
#include "battle/ai/FSMCondition.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>

class CharacterControl;

// Which character a condition looks at.
enum class ECheckTargetType : int32_t { CurrentTarget = 0, AnyEnemy = 1, Player = 2, ByName = 3, Self = 4 };
BOOST_DESCRIBE_ENUM(ECheckTargetType, CurrentTarget, AnyEnemy, Player, ByName, Self)

// The conditions of the state graphs. Each is shared by every runner of its
// graph and keeps nothing of its own: clocks live on the runner, the
// use-once list on the character. Missing data answers false, except where
// a condition says otherwise.

class TargetDistanceCondition : public FSMCondition {
 public:
  float MinDistance = 5;
  float MaxDistance = 15;
  bool FuzzyMatch = false;
  std::string MatchName;
  ECheckTargetType CheckTargetType = ECheckTargetType::CurrentTarget;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(TargetDistanceCondition, (FSMCondition),
                      (MinDistance, MaxDistance, FuzzyMatch, MatchName, CheckTargetType))

// The looked-at character's share of its maximum HP lies in the band.
class HPCondition : public FSMCondition {
 public:
  float MinHPRate = 0;
  float MaxHPRate = 0.5f;
  bool FuzzyMatch = false;
  std::string MatchName;
  ECheckTargetType CheckTargetType = ECheckTargetType::Player;

  bool Check(FSMAIControl& inAI) override;
  bool CheckHP(const CharacterControl* inCharacter) const;
};
BOOST_DESCRIBE_STRUCT(HPCondition, (FSMCondition), (MinHPRate, MaxHPRate, FuzzyMatch, MatchName, CheckTargetType))

// The looked-at character is one of the heroes of RoleIDs ("A_B").
class CheckRoleCondition : public FSMCondition {
 public:
  std::string RoleIDs;
  bool FuzzyMatch = false;
  bool CheckExist = true;
  std::string MatchName;
  ECheckTargetType CheckTargetType = ECheckTargetType::Player;

  bool Check(FSMAIControl& inAI) override;
  bool CheckRole(const CharacterControl* inCharacter) const;
};
BOOST_DESCRIBE_STRUCT(CheckRoleCondition, (FSMCondition), (RoleIDs, FuzzyMatch, CheckExist, MatchName, CheckTargetType))

// The looked-at character holds the status BufID, or one of stack type
// BufType when BufID is empty.
class CheckBufCondition : public FSMCondition {
 public:
  std::string BufType;
  std::string BufID;
  bool FuzzyMatch = false;
  bool CheckExist = true;
  std::string MatchName;
  ECheckTargetType CheckTargetType = ECheckTargetType::Player;

  bool Check(FSMAIControl& inAI) override;
  bool CheckBuff(const CharacterControl* inCharacter) const;
  // Whether the character holds the status, CheckExist aside.
  bool HoldsStatus(const CharacterControl& inCharacter) const;
};
BOOST_DESCRIBE_STRUCT(CheckBufCondition, (FSMCondition), (BufType, BufID, FuzzyMatch, CheckExist, MatchName,
                                                          CheckTargetType))

class BreakObjectCondition : public FSMCondition {
 public:
  bool FuzzyMatch = false;
  std::string MatchName;
  bool IsBreak = true;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(BreakObjectCondition, (FSMCondition), (FuzzyMatch, MatchName, IsBreak))

// A character of the player side is the player's hero RoleID at RoleClass
// or higher.
class CheckAllPlayerRolesCondition : public FSMCondition {
 public:
  std::string RoleID;
  int32_t RoleClass = 0;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(CheckAllPlayerRolesCondition, (FSMCondition), (RoleID, RoleClass))

class CheckAllPetCondition : public FSMCondition {
 public:
  std::string PetID;
  int32_t PetClass = 0;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(CheckAllPetCondition, (FSMCondition), (PetID, PetClass))

// The current (or named) character is gone: dead or its object inactive.
// A missing character counts as dead.
class CharacterDeadCondition : public FSMCondition {
 public:
  bool FuzzyMatch = false;
  std::string MatchName;
  bool CheckNowTarget = true;
  bool IsDead = true;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(CharacterDeadCondition, (FSMCondition), (FuzzyMatch, MatchName, CheckNowTarget, IsDead))

// Fires once per character until its wave empties the list.
class UseOnceCondition : public FSMCondition {
 public:
  std::string CheckUseName;

  bool Check(FSMAIControl& inAI) override;
  void OnTransfer(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(UseOnceCondition, (FSMCondition), (CheckUseName))

// Period seconds of game time since the state (or the graph) started.
class StatePeriodFSMCondition : public FSMCondition {
 public:
  float Period = 10;
  bool IsStateTime = true;
  bool ResetTime = false;

  bool Check(FSMAIControl& inAI) override;
  void OnTransfer(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(StatePeriodFSMCondition, (FSMCondition), (Period, IsStateTime, ResetTime))

// A target search with these settings, inside the distance band, finds
// someone; the runner's target is left alone.
class CanFindCondition : public FSMCondition {
 public:
  EFindCondition FindCondition = EFindCondition::Nearest;
  float MinDistance = 0;
  float MaxDistance = 100;
  float Angle = -1;
  bool FindInvisible = false;
  bool IsSameCamp = false;
  bool FuzzyMatch = false;
  std::string MatchName;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(CanFindCondition, (FSMCondition), (FindCondition, MinDistance, MaxDistance, Angle, FindInvisible,
                                                         IsSameCamp, FuzzyMatch, MatchName))

// The wave is running; without CheckOn, it is off or down to
// MiniMonsterCount living monsters.
class WaveOnFSMCondition : public FSMCondition {
 public:
  std::string WaveName;
  int32_t MiniMonsterCount = -1;
  bool CheckOn = true;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(WaveOnFSMCondition, (FSMCondition), (WaveName, MiniMonsterCount, CheckOn))

class PartBrokenCondition : public FSMCondition {
 public:
  std::string PartMatchName;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(PartBrokenCondition, (FSMCondition), (PartMatchName))

class CheckSkillCoolDownCondition : public FSMCondition {
 public:
  int32_t SkillIndex = 0;
  bool IsNormalSkill = false;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(CheckSkillCoolDownCondition, (FSMCondition), (SkillIndex, IsNormalSkill))

// Holds only inside the evaluation the hit handling makes while the hit flag
// is up; ends a running daze motion whenever it sees the flag.
class OnHitCondition : public FSMCondition {
 public:
  bool IsHitFlyOrDown = false;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(OnHitCondition, (FSMCondition), (IsHitFlyOrDown))

class TargetUseSkillCondition : public FSMCondition {
 public:
  bool CheckIsUsing = true;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(TargetUseSkillCondition, (FSMCondition), (CheckIsUsing))

class IsTargetAnyoneCondition : public FSMCondition {
 public:
  bool CheckHaveTarget = true;

  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(IsTargetAnyoneCondition, (FSMCondition), (CheckHaveTarget))

// The runner has no current action: the list has run out.
class ActionOverCondition : public FSMCondition {
 public:
  bool Check(FSMAIControl& inAI) override;
};
BOOST_DESCRIBE_STRUCT(ActionOverCondition, (FSMCondition), ())
