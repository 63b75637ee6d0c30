/*
 * Builds the event record that bonus-skill rows are filtered against. Both builders go through the
 * constructor, which reads the source's held stack types, then store the address of the caller's
 * code set and fill in the element codes.
 */
#include "battle/model/BonusSkillInfo.h"

#include "battle/model/BattleCharacterAccess.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/StatusStaticData.h"

BonusSkillInfo::BonusSkillInfo(CharacterData& inSource)
    : StatusStackTypes(BattleCharacterAccess::StatusStackTypes(inSource)), Source(inSource) {}

BonusSkillInfo BonusSkillInfo::CreateBySkill(CharacterData& inSource, const SkillStaticData& inSkill,
                                             const TriggerTypeSet& inTriggerTypes) {
  BonusSkillInfo info(inSource);
  info.TriggerTypes = &inTriggerTypes;
  const int32_t element = BattleCharacterAccess::CharacterElement(inSource);
  // With TYPE "9-13", a caster of element 4 gives {"4"}, while element 0 keeps {"9", "13"}.
  if (inSkill.IsOverwriteByCharacter && element != 0) {
    info.Types = {std::to_string(element)};
  } else {
    info.Types = inSkill.TYPEs();
  }
  info.GENRE = inSkill.ID;
  return info;
}

BonusSkillInfo BonusSkillInfo::CreateByStatus(CharacterData& inSource, const StatusStaticData& inStatus,
                                              const TriggerTypeSet& inTriggerTypes) {
  BonusSkillInfo info(inSource);
  info.TriggerTypes = &inTriggerTypes;
  // GENRE stays empty, which GetRandomBonusSkill takes as the mark of a status event.
  info.Types = inStatus.TYPEs();
  return info;
}
