/*
 * Reads fight attributes, status stack types and the element from a combatant's record without
 * changing it. Attributes passes on the model's own reference, while the other two build new
 * values; a character without a table row has element 0.
 */
#include "battle/model/BattleCharacterAccess.h"

#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"

const AttributeStaticData& BattleCharacterAccess::Attributes(const CharacterData& inCharacter) {
  return inCharacter.Attr.AttributeStaticData();
}

std::vector<std::string> BattleCharacterAccess::StatusStackTypes(const CharacterData& inCharacter) {
  std::vector<std::string> types;
  types.reserve(inCharacter.StatusMap.size());
  for (const auto& [stackType, status] : inCharacter.StatusMap) types.push_back(stackType);
  return types;
}

int32_t BattleCharacterAccess::CharacterElement(const CharacterData& inCharacter) {
  const ::CharacterStaticData* row = inCharacter.CharacterStaticData();
  return row ? row->Element : 0;
}
