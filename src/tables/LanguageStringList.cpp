/*
 * Looks up one language's text in a list of entries, and converts the list to and from its
 * one-line compact form.
 */
#include "tables/LanguageStringList.h"

#include "foundation/core/DataTable.h"

// A value that names no enum member is looked up as an empty code.
std::string LanguageStringList::GetValue(Languages inLanguage) const { return GetValue(LanguagesCode(inLanguage)); }

std::string LanguageStringList::GetValue(std::string_view inLanguage) const {
  for (const LanguageString& entry : ValueList)
    if (entry.Lang == inLanguage) return entry.Value;
  for (const LanguageString& entry : ValueList)
    if (entry.Lang == "ENG") return entry.Value;
  return ValueList.empty() ? std::string() : ValueList.front().Value;
}

void LanguageStringList::SetData(std::string_view inJson) {
  ValueList.clear();
  for (std::string_view piece : DataTable::SplitCell(inJson, '-')) {
    const std::vector<std::string_view> parts = DataTable::SplitCell(piece, '_');
    // A piece without '_' has a single part and is dropped; parts after the second are ignored, so
    // "ENG_a_b" keeps "a".
    if (parts.size() < 2) continue;
    ValueList.push_back({std::string(parts[0]), std::string(parts[1])});
  }
}

std::string LanguageStringList::GetJson() const {
  std::string out;
  for (const LanguageString& entry : ValueList) {
    if (!out.empty()) out += '-';
    out += entry.Lang;
    out += '_';
    out += entry.Value;
  }
  return out;
}
