#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CharacterData;
struct AttributeStaticData;

// What the battle tables read of a combatant's battle numbers, in one place:
// the skill, status and bonus-skill rows reach the hero model through here
// rather than each through its own reading of the record.
//
// Main thread only.
struct BattleCharacterAccess {
  // The attribute values the combatant fights with: the vector of its battle
  // sum, statuses included, as of its last recomputation.
  static const AttributeStaticData& Attributes(const CharacterData& inCharacter);
  // The STACK_TYPE of every status the combatant holds, in its map's order.
  static std::vector<std::string> StatusStackTypes(const CharacterData& inCharacter);
  // The element of the combatant's character row; 0 without a row.
  static int32_t CharacterElement(const CharacterData& inCharacter);
};
