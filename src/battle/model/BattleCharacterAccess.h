#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CharacterData;
struct AttributeStaticData;

// What the battle tables read of a combatant's battle numbers that the
// character data does not carry yet. Once it holds its attribute sum and its
// status map, these read them; until then they answer from what it has.
//
// Main thread only.
struct BattleCharacterAccess {
  // The attribute values the combatant fights with: for now the base row of
  // its character (an empty vector without one).
  static const AttributeStaticData& Attributes(const CharacterData& inCharacter);
  // The STACK_TYPE of every status the combatant holds, in its map's order:
  // for now none, since the character data holds no statuses yet.
  static std::vector<std::string> StatusStackTypes(const CharacterData& inCharacter);
  // The element of the combatant's character row; 0 without a row.
  static int32_t CharacterElement(const CharacterData& inCharacter);
};
