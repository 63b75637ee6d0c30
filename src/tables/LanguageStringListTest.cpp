/*
 * Checks the language fallback, the compact form in both directions, and the mapping from a JSON
 * reply, using literal entries throughout.
 */
#include "tables/LanguageStringList.h"

#include "foundation/core/JsonSerializer.h"

#include <boost/json/parse.hpp>
#include <gtest/gtest.h>

namespace {

LanguageStringList Entries(std::vector<LanguageString> entries) { return LanguageStringList{std::move(entries)}; }

TEST(LanguageStringList, GetValueFallsBackToEnglishThenToTheFirstEntry) {
  struct Case {
    std::vector<LanguageString> entries;
    std::string language;
    std::string expected;
  };
  // The cases follow the search order: a missing language, no English entry, a repeated code, a
  // code in the wrong case. An entry with an empty text still counts as found, so "KOR" gives ""
  // there and not the English text.
  const Case cases[] = {
      {{{"CHT", "cht"}, {"ENG", "eng"}}, "KOR", "eng"},
      {{{"CHT", "cht"}, {"THA", "tha"}}, "KOR", "cht"},
      {{{"CHT", "cht"}, {"KOR", "kor"}, {"KOR", "second"}}, "KOR", "kor"},
      {{{"kor", "lower"}, {"ENG", "eng"}}, "KOR", "eng"},
      {{{"ENG", "eng"}, {"KOR", ""}}, "KOR", ""},
      {{}, "KOR", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(Entries(c.entries).GetValue(c.language), c.expected);
  }
  EXPECT_EQ(Entries({{"THA", "tha"}, {"ENG", "eng"}}).GetValue(Languages::THA), "tha");
}

TEST(LanguageStringList, CompactFormRoundTripsAndCutsValuesAtItsSeparators) {
  LanguageStringList list;
  list.SetData("ENG_Gold pack-CHT_金幣包");
  ASSERT_EQ(list.ValueList.size(), 2u);
  EXPECT_EQ(list.ValueList[1].Lang, "CHT");
  EXPECT_EQ(list.GetJson(), "ENG_Gold pack-CHT_金幣包");

  // Splitting at '-' gives "ENG_a_b", "KOR_x", "y" and "bad"; the first loses "_b" and the last
  // two are dropped.
  list.SetData("ENG_a_b-KOR_x-y-bad");
  ASSERT_EQ(list.ValueList.size(), 2u) << "'y' and 'bad' have no '_' and add nothing";
  EXPECT_EQ(list.ValueList[0].Value, "a");
  EXPECT_EQ(list.ValueList[1].Value, "x");

  // The list still holds two entries here, so this also shows that loading replaces the old ones.
  list.SetData("");
  EXPECT_TRUE(list.ValueList.empty());
  EXPECT_EQ(list.GetJson(), "");
}

TEST(LanguageStringList, ArrivesInRepliesThroughTheObjectMapper) {
  const auto json = boost::json::parse(R"({"ValueList": [{"Lang": "CHT", "Value": "禮包"}, {"Lang": "ENG", "Value": "Gift"}]})");
  const auto list = JsonSerializer::s_JsonSerializer.Deserialize<LanguageStringList>(json.as_object());
  ASSERT_TRUE(list);
  EXPECT_EQ(list->GetValue(Languages::ENG), "Gift");
  EXPECT_EQ(list->GetValue(Languages::CHT), "禮包");
}

}  // namespace
