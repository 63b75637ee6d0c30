#pragma once

#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// One text of a server-defined string in one language.
struct LanguageString {
  // A language code, the name of a Languages member ("ENG", "CHT").
  std::string Lang;
  std::string Value;
};
BOOST_DESCRIBE_STRUCT(LanguageString, (), (Lang, Value))

// A text the game server defines at run time (event reward names, store tips,
// pet dialogue), sent in every language at once. In a reply it is an object
// {"ValueList": [{"Lang": ..., "Value": ...}, ...]} mapped by the JSON object
// mapper.
//
// Compact form, one line: "Lang_Value" entries joined by '-'. Neither part can
// hold '-' or '_': a value is cut at its first '_', and a '-' starts the next
// entry.
struct LanguageStringList {
  std::vector<LanguageString> ValueList;

  // The text of that language: its first exact entry (codes are case
  // sensitive), else the first "ENG" entry, else the first entry, else "".
  std::string GetValue(Languages inLanguage) const;
  std::string GetValue(std::string_view inLanguage) const;

  // Replaces the entries with those of a compact-form text.
  void SetData(std::string_view inJson);
  // The entries in compact form (not JSON, whatever the name says).
  std::string GetJson() const;
};
BOOST_DESCRIBE_STRUCT(LanguageStringList, (), (ValueList))
