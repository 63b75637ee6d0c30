// libFuzzer target for the two readers of translated text: a language file
// through LocalizationText (every text then read and used as a composite
// format, as the screens do) and a multilingual server string through
// LanguageStringList, in its compact form and as a JSON reply. The first
// input byte picks the reader.
//
// A language file's texts never keep the marks their lines are trimmed of;
// a compact string read back from what it writes gives the same entries.

#include "foundation/core/JsonSerializer.h"
#include "tables/LanguageStringList.h"
#include "tables/LocalizationText.h"

#include <boost/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void ReadLanguageFile(std::string_view text) {
  LocalizationText::InitStaticData(Languages::ENG, text, true);
  LocalizationText::CurrentLanguage = Languages::ENG;
  const auto& texts = LocalizationText::s_StaticDataMap.at(Languages::ENG);
  for (const auto& [key, value] : texts) {
    if (!value.empty() && (value.front() == '^' || value.front() == '|' || value.back() == '^' || value.back() == '|'))
      std::abort();
    if (value.find('@') != std::string::npos) std::abort();
    if (key.empty()) continue;
    (void)LocalizationText::Get(key);
    (void)LocalizationText::GetFormat(key, 7, 2.5f, std::string("x"));
  }
}

bool SameEntries(const LanguageStringList& a, const LanguageStringList& b) {
  if (a.ValueList.size() != b.ValueList.size()) return false;
  for (std::size_t i = 0; i < a.ValueList.size(); ++i)
    if (a.ValueList[i].Lang != b.ValueList[i].Lang || a.ValueList[i].Value != b.ValueList[i].Value) return false;
  return true;
}

void ReadCompactString(std::string_view text) {
  LanguageStringList list;
  list.SetData(text);
  for (const LanguageString& entry : list.ValueList)
    if (entry.Lang.find_first_of("-_") != std::string::npos || entry.Value.find_first_of("-_") != std::string::npos)
      std::abort();
  LanguageStringList again;
  again.SetData(list.GetJson());
  if (!SameEntries(list, again)) std::abort();
  (void)list.GetValue(Languages::CHT);
}

void ReadJsonString(std::string_view text) {
  boost::system::error_code ec;
  const boost::json::value parsed = boost::json::parse(text, ec);
  if (ec) return;
  JsonResult<LanguageStringList> list = JsonSerializer::s_JsonSerializer.Deserialize<LanguageStringList>(parsed);
  if (!list) return;
  const std::string value = list->GetValue(Languages::JPN);
  // The answer is one of the entries' texts, or nothing when there are none.
  bool found = list->ValueList.empty() && value.empty();
  for (const LanguageString& entry : list->ValueList) found = found || entry.Value == value;
  if (!found) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 3) {
    case 0: ReadLanguageFile(text); break;
    case 1: ReadCompactString(text); break;
    default: ReadJsonString(text); break;
  }
  return 0;
}
