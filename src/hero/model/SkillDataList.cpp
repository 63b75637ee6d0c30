/*
 * Searches the learned skills by hero and genre, copies a hero's list out, and derives a numeral
 * from an entry's place in its list.
 */
#include "hero/model/SkillDataList.h"

#include <array>

SkillData* SkillDataList::GetSkillData(std::string_view inCharacterGenre, std::string_view inSkillGenre) {
  std::vector<SkillData>* skills = SkillMap.Find(inCharacterGenre);
  if (!skills) return nullptr;
  for (SkillData& skill : *skills)
    if (skill.Genre == inSkillGenre) return &skill;
  return nullptr;
}

const SkillData* SkillDataList::GetSkillData(std::string_view inCharacterGenre, std::string_view inSkillGenre) const {
  // The overload called here only searches, so casting const away leads to no write.
  return const_cast<SkillDataList*>(this)->GetSkillData(inCharacterGenre, inSkillGenre);
}

std::vector<SkillData> SkillDataList::GetUsedSkills(std::string_view inCharacterGenre) const {
  std::vector<SkillData> copies;
  if (const std::vector<SkillData>* skills = SkillMap.Find(inCharacterGenre)) {
    copies.reserve(skills->size());
    for (const SkillData& skill : *skills) copies.push_back(skill.Clone());
  }
  return copies;
}

std::string SkillDataList::RomanNumText(const SkillData* inSkillData) const {
  static constexpr std::array<const char*, 5> kNumerals = {"I", "II", "III", "IV", "V"};
  if (!inSkillData) return {};
  for (const auto& [hero, skills] : SkillMap) {
    for (std::size_t i = 0; i < skills.size(); ++i) {
      // Addresses are compared, not values, since two heroes may hold equal entries. The place
      // counts within one hero's list: index 3 gives "IV", index 5 gives no text.
      if (&skills[i] != inSkillData) continue;
      return i < kNumerals.size() ? kNumerals[i] : std::string();
    }
  }
  return {};
}
