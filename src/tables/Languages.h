#pragma once

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>

#include <string_view>

// The interface languages. Member names double as the language codes of
// file names ("StaticData/Text/ENG") and of multilingual server strings.
// COMPLEX is no text language: it stands for all languages in the chat
// language choice.
enum class Languages {
  CHT = 0, CHS = 1, ENG = 2, JPN = 3, KOR = 4, MSA = 5, RUS = 6,
  SPA = 7, THA = 8, VIE = 9, FRA = 10, DEU = 11, IND = 12, COMPLEX = 99
};
BOOST_DESCRIBE_ENUM(Languages, CHT, CHS, ENG, JPN, KOR, MSA, RUS, SPA, THA, VIE, FRA, DEU, IND, COMPLEX)

// The language code ("ENG"); empty for a value that names no member.
inline std::string_view LanguagesCode(Languages language) {
  const char* name = boost::describe::enum_to_string(language, nullptr);
  return name ? std::string_view(name) : std::string_view();
}
