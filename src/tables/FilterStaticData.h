#pragma once

#include "foundation/core/StaticDataTable.h"

#include <boost/describe/class.hpp>

#include <string>
#include <string_view>
#include <vector>

// The chat word filter, table "StaticData/Filter" (with "_SouthAsia" or
// "_Korea" in those editions): forbidden words of any text the player writes.
// A text is either starred (FilterChange) or rejected (FilterCheck).
//
// Filled on the table-parse thread; read on the main thread after the load.
struct FilterStaticData : StaticDataTable<FilterStaticData, std::string> {
  std::string ID;
  std::string Word;

  static constexpr auto KeyField = &FilterStaticData::ID;

  // Every row's word in table order, repeats kept, a row without a word kept
  // as an empty entry that no check uses.
  static inline std::vector<std::string> FilterStringList;

  static void OnStaticDataCleared();
  static void OnStaticDataAdded(FilterStaticData& row);
  static void OnStaticDataLoaded();

  // As many '*' as the word has 16-bit units.
  static std::string GetFilterStar(std::string_view inFilter);
  // Every occurrence of each listed word (exact, case-sensitive) starred, word
  // by word in table order, each word seeing the text the earlier ones left.
  static std::string FilterChange(std::string_view inWords);
  // False when the text is a listed word or holds one, ignoring case.
  static bool FilterCheck(std::string_view inWords);

  // The lower-cased words, made once per load for the case-blind checks.
  static const std::vector<std::string>& LowerFilterStringList() { return s_LowerFilterStringList; }

 private:
  static inline std::vector<std::string> s_LowerFilterStringList;
};
BOOST_DESCRIBE_STRUCT(FilterStaticData, (), (ID, Word))

// The name word filter, table "StaticData/NameFilter" with the same edition
// endings: forbidden words of player and guild names. It only rejects.
struct NameFilterStaticData : StaticDataTable<NameFilterStaticData, std::string> {
  std::string ID;
  std::string Word;

  static constexpr auto KeyField = &NameFilterStaticData::ID;

  static inline std::vector<std::string> FilterStringList;

  static void OnStaticDataCleared();
  static void OnStaticDataAdded(NameFilterStaticData& row);
  static void OnStaticDataLoaded();

  // False for a listed name, a name with a blank, a name holding a listed
  // name word ignoring case, and a name the chat filter rejects.
  static bool FilterCheck(std::string_view inWords);

 private:
  static inline std::vector<std::string> s_LowerFilterStringList;
};
BOOST_DESCRIBE_STRUCT(NameFilterStaticData, (), (ID, Word))
