#pragma once

#include "foundation/core/StringFormat.h"
#include "tables/Languages.h"

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The localized text store: one key-to-text map per language, filled from the
// language files "StaticData/Text/" + language code and read through Get and
// GetFormat in the current language.
//
// Language file: UTF-8, read line by line (LF, CR or CRLF). Line 1 is a header
// and ignored. Every further line, empty ones too, is split at every '@': the
// first part is the key (untrimmed), the second the text, trimmed of any run
// of '^' and '|' at both ends (blanks stay); further parts are dropped. A line
// without '@' is a key with the empty text. A later line replaces an earlier
// one of the same key. Backslash + 'n' is stored as written and read as a
// line break.
//
// Languages stay loaded for the life of the process; a forced parse replaces a
// language whole. Main thread only in the client; the server-side host loader
// parses on its caller's thread with no reader running.
class LocalizationText {
 public:
  // The record of one parsed line while a file is read.
  std::string Key;
  std::string Value;

  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using TextMap = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

  // The language Get answers in. CHS until the application object sets the
  // saved or default language.
  static inline Languages CurrentLanguage = Languages::CHS;
  // The loaded texts; a language is present once its file was parsed.
  static inline std::map<Languages, TextMap> s_StaticDataMap;

  // The device's system languages by name, and the game language each one
  // picks, in order. No system language picks MSA.
  static const std::vector<std::pair<std::string_view, Languages>>& LanguageMap();

  // Parses one language's file. Without IsFouce, a language that is present
  // with at least one text is left alone.
  static void InitStaticData(Languages inLanguage, std::string_view inDataText, bool IsFouce);
  // At least one language is present.
  static bool IsInit();
  // The language is present, even with no texts.
  static bool IsContainLanguage(Languages inLanguage);
  static void ResetAll();

  // The text of the key in the current language with "\n" read as a line
  // break; "" for an empty key; the key itself when the key or the whole
  // language is missing. No other language stands in.
  static std::string Get(std::string_view inKey);

  // Get(inKey) as a composite format ("{0}", "{1:0.0}"). A translation whose
  // braces do not form a valid format must not take a screen down: it is
  // logged with its key and shown unformatted.
  template <typename... Args>
  static std::string GetFormat(std::string_view inKey, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{StringFormat::MakeArg(args)...};
    return GetFormatList(inKey, list);
  }
  static std::string GetFormatList(std::string_view inKey, std::span<const FormatArg> args);

  // The first system language of LanguageMap that picks the language;
  // "English" when none does (MSA, COMPLEX).
  static std::string_view GetSystemLanguage(Languages inLanguage);
  // The game language a system language picks, none for an unknown name.
  static std::optional<Languages> FromSystemLanguage(std::string_view inSystemLanguage);

  // Plugs the store into the seams below it that read texts and the
  // language: the foundation's TextSource and the table registry's language
  // loader. The layers above plug it into their own hooks.
  static void Install();
};
