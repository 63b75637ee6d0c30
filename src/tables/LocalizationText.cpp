/*
 * Parses per-language text files into key-to-text maps and answers lookups in the current
 * language. A load drops the header line, cuts each further line at '@' and stores the trimmed
 * value under its key. Lookups turn written line-break marks into real ones when a text is read,
 * so the maps keep the raw form. A lookup that finds nothing gives back the key itself, and
 * formatting builds on that same lookup. All languages share one static map.
 */
#include "tables/LocalizationText.h"

#include "engine/core/Log.h"

namespace {

// Strips '^' and '|' from both ends only: "^|a|b^" becomes "a|b". A text made of nothing but marks
// becomes empty.
std::string_view TrimMarks(std::string_view text) {
  const std::size_t first = text.find_first_not_of("^|");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of("^|");
  return text.substr(first, last - first + 1);
}

// The lines of a text the way the platform's line reader gives them: a line
// ends at LF, CR or CRLF; a line end at the very end of the text opens no
// further line.
template <class F>
void ForEachLine(std::string_view text, F&& onLine) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) {
      onLine(text.substr(pos));
      return;
    }
    onLine(text.substr(pos, end - pos));
    // A CR directly followed by LF is passed over as one line end: in "a\r\nb" the first line ends
    // at 1 and the next starts at 3. Without the pair test an extra empty line would appear
    // between them.
    pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}

// Takes the key before the first '@' and the value up to the second, so "K@^Hi|@x" gives "K" and
// "Hi". A line without '@' is all key.
LocalizationText ParseLine(std::string_view line) {
  LocalizationText record;
  const std::size_t at = line.find('@');
  if (at == std::string_view::npos) {
    record.Key = std::string(line);
    return record;
  }
  record.Key = std::string(line.substr(0, at));
  std::string_view rest = line.substr(at + 1);
  const std::size_t next = rest.find('@');
  if (next != std::string_view::npos) rest = rest.substr(0, next);
  record.Value = std::string(TrimMarks(rest));
  return record;
}

std::string WithLineBreaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Looks for the two characters backslash and 'n', not a real line feed. A backslash at the
    // very end has no partner and is copied as it is.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

const std::vector<std::pair<std::string_view, Languages>>& LocalizationText::LanguageMap() {
  static const std::vector<std::pair<std::string_view, Languages>> map = {
      {"ChineseTraditional", Languages::CHT}, {"ChineseSimplified", Languages::CHS}, {"English", Languages::ENG},
      {"Japanese", Languages::JPN},           {"Korean", Languages::KOR},            {"Spanish", Languages::SPA},
      {"Indonesian", Languages::IND},         {"Thai", Languages::THA},              {"Vietnamese", Languages::VIE},
      {"German", Languages::DEU},             {"French", Languages::FRA},            {"Russian", Languages::RUS},
  };
  return map;
}

void LocalizationText::InitStaticData(Languages inLanguage, std::string_view inDataText, bool IsFouce) {
  // Unless forced, a language that already has texts is left alone; one whose map is empty is
  // parsed again.
  if (!IsFouce) {
    auto it = s_StaticDataMap.find(inLanguage);
    if (it != s_StaticDataMap.end() && !it->second.empty()) return;
  }
  // This creates the language's entry even when the text holds no records, so the language then
  // counts as contained.
  TextMap& texts = s_StaticDataMap[inLanguage];
  texts = TextMap{};
  bool header = true;
  ForEachLine(inDataText, [&](std::string_view line) {
    if (header) {
      header = false;
      return;
    }
    LocalizationText record = ParseLine(line);
    // When a key is repeated, the later line wins.
    texts.insert_or_assign(std::move(record.Key), std::move(record.Value));
  });
  engine::Log::Infof("[LocalizationText] {}: {} texts", LanguagesCode(inLanguage), texts.size());
}

bool LocalizationText::IsInit() { return !s_StaticDataMap.empty(); }

bool LocalizationText::IsContainLanguage(Languages inLanguage) { return s_StaticDataMap.contains(inLanguage); }

void LocalizationText::ResetAll() { s_StaticDataMap.clear(); }

std::string LocalizationText::Get(std::string_view inKey) {
  // Blank lines of a file are stored under the empty key, so this early return also keeps that
  // record from being found.
  if (inKey.empty()) return {};
  auto language = s_StaticDataMap.find(CurrentLanguage);
  if (language == s_StaticDataMap.end()) return std::string(inKey);
  auto text = language->second.find(inKey);
  if (text == language->second.end()) return std::string(inKey);
  return WithLineBreaks(text->second);
}

std::string LocalizationText::GetFormatList(std::string_view inKey, std::span<const FormatArg> args) {
  // For an unknown key the pattern is the key itself; if it has no braces, it comes back unchanged
  // and no error is logged.
  const std::string pattern = Get(inKey);
  std::string result = StringFormat::FormatList(pattern, args);
  // The formatter hands a malformed pattern back unchanged; a pattern with a
  // brace that formats well always changes ("{{" shrinks, "{0}" is
  // replaced), so an unchanged result means it failed.
  if (result == pattern && pattern.find_first_of("{}") != std::string::npos)
    engine::Log::Errorf("[LocalizationText] GetFormat: the {} text of \"{}\" is not a valid format; shown unformatted",
                        LanguagesCode(CurrentLanguage), inKey);
  return result;
}

std::string_view LocalizationText::GetSystemLanguage(Languages inLanguage) {
  for (const auto& [name, language] : LanguageMap())
    if (language == inLanguage) return name;
  // Reached for languages without a row in the map, such as MSA and COMPLEX; their name therefore
  // converts back to ENG.
  return "English";
}

std::optional<Languages> LocalizationText::FromSystemLanguage(std::string_view inSystemLanguage) {
  for (const auto& [name, language] : LanguageMap())
    if (name == inSystemLanguage) return language;
  return std::nullopt;
}
