#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

class CharacterData;
struct SkillStaticData;
struct StatusStaticData;

// One battle event as the bonus skills of one combatant see it: its
// condition codes, its element codes and skill, and the stack types the
// combatant holds. Built per evaluation and dropped after it.
//
// It refers to the caller's set of codes and to the combatant, which must
// outlive it. Main thread only.
class BonusSkillInfo {
 public:
  using TriggerTypeSet = std::set<std::string, std::less<>>;

  // The event's condition codes: the caller's set, not a copy; none until a
  // builder sets it.
  const TriggerTypeSet* TriggerTypes = nullptr;
  // The stack types the source held at construction.
  std::vector<std::string> StatusStackTypes;
  // The event's element codes.
  std::vector<std::string> Types;
  // The event's skill ID; empty for status events.
  std::string GENRE;
  // Whose bonus skills are evaluated.
  CharacterData& Source;
  // The statuses granted, filled by the evaluation.
  std::vector<const StatusStaticData*> ResultStatusList;

  explicit BonusSkillInfo(CharacterData& inSource);

  // The event of a skill: its element codes, except that a skill that takes
  // its caster's element, used by a character whose element is not 0, carries
  // that element alone.
  static BonusSkillInfo CreateBySkill(CharacterData& inSource, const SkillStaticData& inSkill,
                                      const TriggerTypeSet& inTriggerTypes);
  // The event of a status: its element codes and no skill.
  static BonusSkillInfo CreateByStatus(CharacterData& inSource, const StatusStaticData& inStatus,
                                       const TriggerTypeSet& inTriggerTypes);
};
