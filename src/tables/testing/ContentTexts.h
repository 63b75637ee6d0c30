#pragma once

#include "engine/testing/ShippedContent.h"
#include "tables/LocalizationText.h"
#include "tables/StaticDataControl.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tables_testing {

// One language table of a content folder, read by the game's own parser.
struct LanguageTexts {
  std::string code;  // "ENG"
  std::string path;  // "StaticData/Text/ENG.txt"
  LocalizationText::TextMap texts;
};

// Every language table the content ships among those the game can load.
inline std::vector<LanguageTexts> ShippedLanguages(const std::filesystem::path& inRoot) {
  std::vector<LanguageTexts> out;
  for (const auto& [path, language] : StaticDataControl::LanguagesTextMap()) {
    const std::filesystem::path file = inRoot / (path + ".txt");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) continue;
    LocalizationText::InitStaticData(language, engine::testing::ReadFileText(file), true);
    out.push_back({std::string(LanguagesCode(language)), path + ".txt",
                   std::move(LocalizationText::s_StaticDataMap[language])});
    LocalizationText::s_StaticDataMap.erase(language);
  }
  return out;
}

// The number of arguments a composite format text takes: one past its
// highest hole index ("{1}" and "{0:D2}" take two); "{{" and "}}" are
// braces, not holes.
inline int FormatArgumentCount(std::string_view inText) {
  int count = 0;
  for (std::size_t i = 0; i < inText.size(); ++i) {
    if (inText[i] != '{') continue;
    if (i + 1 < inText.size() && inText[i + 1] == '{') {
      ++i;
      continue;
    }
    std::size_t at = i + 1;
    int index = 0;
    bool digits = false;
    while (at < inText.size() && inText[at] >= '0' && inText[at] <= '9') {
      index = index * 10 + (inText[at] - '0');
      digits = true;
      ++at;
    }
    if (digits && at < inText.size() && (inText[at] == '}' || inText[at] == ':' || inText[at] == ','))
      count = std::max(count, index + 1);
  }
  return count;
}

// The keys' first words ("UI", "ITEM", ...) of the language tables: a
// string shaped like KEY_WORDS whose first word is one of them is taken for
// a text key.
inline std::set<std::string> KeyPrefixes(const std::vector<LanguageTexts>& inLanguages) {
  std::set<std::string> prefixes;
  for (const LanguageTexts& language : inLanguages)
    for (const auto& [key, text] : language.texts)
      if (const std::size_t cut = key.find('_'); cut != std::string::npos && cut > 0) prefixes.insert(key.substr(0, cut));
  return prefixes;
}

inline bool IsKeyShaped(std::string_view inText, const std::set<std::string>& inPrefixes) {
  const std::size_t cut = inText.find('_');
  if (cut == std::string_view::npos || cut == 0 || inText.back() == '_') return false;
  for (const char c : inText)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return inPrefixes.contains(std::string(inText.substr(0, cut)));
}

}  // namespace tables_testing
