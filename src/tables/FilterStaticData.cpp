/*
 * Fills two word lists from table rows and matches player text against them. For each table one
 * hook empties both of its lists, one appends a row's word, and the last derives the lower-cased
 * copy that the substring search reads. Starring uses the words as written. The name check ends in
 * the chat check, so its answer depends on both tables.
 */
#include "tables/FilterStaticData.h"

#include "foundation/core/Utf16.h"
#include "tables/TextCase.h"

#include <algorithm>

namespace {

// The word must not be empty: an empty one is found at every position and the loop would not end.
// The search resumes behind the inserted text, so that text is not scanned again for the same
// word.
void ReplaceAll(std::string& text, std::string_view word, std::string_view with) {
  std::size_t pos = text.find(word);
  while (pos != std::string::npos) {
    text.replace(pos, word.size(), with);
    pos = text.find(word, pos + with.size());
  }
}

bool HoldsExactly(const std::vector<std::string>& words, std::string_view text) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return !w.empty() && w == text; });
}

bool HoldsAnyLowered(const std::vector<std::string>& loweredWords, std::string_view loweredText) {
  return std::any_of(loweredWords.begin(), loweredWords.end(), [&](const std::string& w) {
    return !w.empty() && loweredText.find(w) != std::string_view::npos;
  });
}

std::vector<std::string> Lowered(const std::vector<std::string>& words) {
  std::vector<std::string> out;
  out.reserve(words.size());
  for (const std::string& w : words) out.push_back(TextCase::ToLower(w));
  return out;
}

}  // namespace

void FilterStaticData::OnStaticDataCleared() {
  FilterStringList.clear();
  s_LowerFilterStringList.clear();
}

void FilterStaticData::OnStaticDataAdded(FilterStaticData& row) { FilterStringList.push_back(row.Word); }

// Needs the complete word list, so it belongs after the last row; the substring search sees no
// word added since its last run.
void FilterStaticData::OnStaticDataLoaded() { s_LowerFilterStringList = Lowered(FilterStringList); }

std::string FilterStaticData::GetFilterStar(std::string_view inFilter) {
  return std::string(Utf16::Length(inFilter), '*');
}

std::string FilterStaticData::FilterChange(std::string_view inWords) {
  std::string text(inWords);
  for (const std::string& word : FilterStringList) {
    if (word.empty() || text.find(word) == std::string::npos) continue;
    ReplaceAll(text, word, GetFilterStar(word));
  }
  return text;
}

bool FilterStaticData::FilterCheck(std::string_view inWords) {
  if (HoldsExactly(FilterStringList, inWords)) return false;
  return !HoldsAnyLowered(s_LowerFilterStringList, TextCase::ToLower(inWords));
}

void NameFilterStaticData::OnStaticDataCleared() {
  FilterStringList.clear();
  s_LowerFilterStringList.clear();
}

void NameFilterStaticData::OnStaticDataAdded(NameFilterStaticData& row) { FilterStringList.push_back(row.Word); }

void NameFilterStaticData::OnStaticDataLoaded() { s_LowerFilterStringList = Lowered(FilterStringList); }

bool NameFilterStaticData::FilterCheck(std::string_view inWords) {
  if (HoldsExactly(FilterStringList, inWords) || inWords.find(' ') != std::string_view::npos) return false;
  // One lowered copy serves both tables: "Darnell" becomes "darnell", passes the name words and is
  // then caught by the chat word "darn".
  const std::string lowered = TextCase::ToLower(inWords);
  if (HoldsAnyLowered(s_LowerFilterStringList, lowered)) return false;
  return FilterStaticData::FilterCheck(lowered);
}
