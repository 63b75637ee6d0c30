#include "battle/model/BattleCharacterAccess.h"

#include "hero/model/AttributeStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"

const AttributeStaticData& BattleCharacterAccess::Attributes(const CharacterData& inCharacter) {
  const ::CharacterStaticData* row = inCharacter.CharacterStaticData();
  // A missing id answers the shared empty vector.
  return row ? row->AttributeStaticData() : AttributeStaticData::GetStaticData({});
}

std::vector<std::string> BattleCharacterAccess::StatusStackTypes(const CharacterData& /*inCharacter*/) { return {}; }

int32_t BattleCharacterAccess::CharacterElement(const CharacterData& inCharacter) {
  const ::CharacterStaticData* row = inCharacter.CharacterStaticData();
  return row ? row->Element : 0;
}
