#pragma once

#include "foundation/core/InsertionOrderedMap.h"
#include "hero/model/SkillData.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The account's learned hero skills, as the login answer and the skill list
// answer bring them. Pointers handed out point into the lists and hold until
// the lists change.
struct SkillDataList {
  // Character ID (the character genre) to that hero's skills, in the server's
  // order.
  InsertionOrderedMap<std::vector<SkillData>> SkillMap;

  // The hero's first entry of that genre; null when the hero has no list or
  // no such entry.
  SkillData* GetSkillData(std::string_view inCharacterGenre, std::string_view inSkillGenre);
  const SkillData* GetSkillData(std::string_view inCharacterGenre, std::string_view inSkillGenre) const;
  // Copies of all of the hero's entries, in order, for the caller to keep;
  // empty when the hero has no list.
  std::vector<SkillData> GetUsedSkills(std::string_view inCharacterGenre) const;
  // "I" to "V" for the first five places of the list that holds this very
  // entry; the empty text for a later place or for an entry of no list (an
  // equal copy is not the entry).
  std::string RomanNumText(const SkillData* inSkillData) const;
};
BOOST_DESCRIBE_STRUCT(SkillDataList, (), (SkillMap))
