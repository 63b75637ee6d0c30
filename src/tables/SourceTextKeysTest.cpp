// Every text key the game's code asks for by name is in every language
// table the content ships, and wherever the code fills a text it gives as
// many arguments as the text has placeholders: a key read whole shows its
// holes to the player ("Buy more for {0} diamonds?" with no price), a key no
// table holds shows the key itself.

#include "engine/testing/ShippedContent.h"
#include "tables/testing/ContentTexts.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tables_testing::LanguageTexts;

struct Token {
  enum Kind { Word, Text, Mark } kind;
  std::string text;
  int line;
};

// The tokens of a C++ source that matter here: names, string literals and
// single punctuation marks; comments, character literals and raw strings are
// skipped.
std::vector<Token> Tokenize(std::string_view inSource) {
  std::vector<Token> tokens;
  int line = 1;
  std::size_t i = 0;
  const auto at = [&](std::size_t k) { return k < inSource.size() ? inSource[k] : '\0'; };
  while (i < inSource.size()) {
    const char c = inSource[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (c == '/' && at(i + 1) == '/') {
      while (i < inSource.size() && inSource[i] != '\n') ++i;
    } else if (c == '/' && at(i + 1) == '*') {
      i += 2;
      while (i < inSource.size() && !(inSource[i] == '*' && at(i + 1) == '/')) line += inSource[i++] == '\n';
      i += 2;
    } else if (c == 'R' && at(i + 1) == '"') {
      const std::size_t open = inSource.find('(', i);
      const std::string close = ")" + std::string(inSource.substr(i + 2, open - i - 2)) + "\"";
      const std::size_t end = inSource.find(close, open);
      for (std::size_t k = i; k < end && k < inSource.size(); ++k) line += inSource[k] == '\n';
      i = end == std::string_view::npos ? inSource.size() : end + close.size();
    } else if (c == '"' || c == '\'') {
      std::string text;
      ++i;
      while (i < inSource.size() && inSource[i] != c && inSource[i] != '\n') {
        if (inSource[i] == '\\') text += inSource[i++];
        if (i < inSource.size()) text += inSource[i++];
      }
      ++i;
      if (c == '"') tokens.push_back({Token::Text, std::move(text), line});
    } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      const std::size_t start = i;
      while (i < inSource.size() && (std::isalnum(static_cast<unsigned char>(inSource[i])) || inSource[i] == '_')) ++i;
      tokens.push_back({Token::Word, std::string(inSource.substr(start, i - start)), line});
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
    } else {
      tokens.push_back({Token::Mark, std::string(1, c), line});
      ++i;
    }
  }
  return tokens;
}

// Strings shaped like text keys that name something else.
const std::set<std::string>& NotTextKeys() {
  static const std::set<std::string> names = {
      "EQUIP_ROLE",                                      // a column of the item table
      "Stage_Count", "Activity_Count", "GuildQuest_Count",  // the quest tracker's type names
  };
  return names;
}

// Keys the code reads whole because its caller fills them in: the text is
// a format handed on.
const std::set<std::string>& FormatsHandedOn() {
  static const std::set<std::string> keys = {
      "UI_Friend_DeleteCheck",        // GameFriendUIControl::CheckDeleteFriendMsg
      "UI_Pet_Quest_CompleteNotify",  // the pet quest's local notification
  };
  return keys;
}

// The code's uses of text keys in a set of sources, checked against the
// language tables; one line a fault: "FILE:LINE: ...".
class SourceTextKeys {
 public:
  explicit SourceTextKeys(std::vector<LanguageTexts> inLanguages)
      : m_Languages(std::move(inLanguages)), m_Prefixes(tables_testing::KeyPrefixes(m_Languages)) {}

  void Scan(const std::string& inFile, std::string_view inSource) {
    const std::vector<Token> tokens = Tokenize(inSource);
    std::vector<bool> used(tokens.size(), false);
    for (std::size_t i = 0; i + 2 < tokens.size(); ++i) {
      const Token& name = tokens[i];
      if (name.kind != Token::Word || tokens[i + 1].text != "(") continue;
      const bool lookup = i >= 3 && tokens[i - 1].text == ":" && tokens[i - 2].text == ":" &&
                          (tokens[i - 3].text == "LocalizationText" || tokens[i - 3].text == "TextSource");
      if (lookup && (name.text == "Get" || name.text == "GetFormat")) {
        const std::vector<std::pair<std::size_t, std::size_t>> args = Arguments(tokens, i + 1);
        if (args.empty()) continue;
        int given = static_cast<int>(args.size()) - 1;
        if (name.text == "Get") given = FilledBy(tokens, i);
        for (std::size_t k : KeysOf(tokens, args.front())) {
          used[k] = true;
          if (given < 0 && FormatsHandedOn().contains(tokens[k].text)) continue;
          Use(inFile, tokens[k], std::max(given, 0));
        }
      } else if (name.text == "LocalizedList" && tokens[i + 2].kind == Token::Text) {
        used[i + 2] = true;
        Require(inFile, tokens[i + 2], tokens[i + 2].text + "1", "names a numbered list whose first key");
      }
    }
    for (std::size_t k = 0; k < tokens.size(); ++k) {
      const Token& token = tokens[k];
      if (used[k] || token.kind != Token::Text || NotTextKeys().contains(token.text)) continue;
      if ((k + 1 < tokens.size() && tokens[k + 1].text == "+") || (k > 0 && tokens[k - 1].text == "+")) continue;
      if (tables_testing::IsKeyShaped(token.text, m_Prefixes)) Require(inFile, token, token.text, "names");
    }
  }

  const std::set<std::string>& Problems() const { return m_Problems; }

 private:
  // The argument token ranges [first, last) of the call whose "(" is at
  // inOpen; split at the commas of its own level.
  static std::vector<std::pair<std::size_t, std::size_t>> Arguments(const std::vector<Token>& inTokens, std::size_t inOpen) {
    std::vector<std::pair<std::size_t, std::size_t>> args;
    int depth = 0;
    std::size_t start = inOpen + 1;
    for (std::size_t k = inOpen; k < inTokens.size(); ++k) {
      const std::string& t = inTokens[k].text;
      if (inTokens[k].kind != Token::Mark) continue;
      if (t == "(" || t == "[" || t == "{") {
        ++depth;
      } else if (t == ")" || t == "]" || t == "}") {
        if (--depth == 0) {
          if (k > start) args.emplace_back(start, k);
          return args;
        }
      } else if (t == "," && depth == 1) {
        args.emplace_back(start, k);
        start = k + 1;
      }
    }
    return {};
  }

  // The key literals of a key argument: a literal, or the literals of a
  // choice between literals; a key put together or made by a call is none.
  static std::vector<std::size_t> KeysOf(const std::vector<Token>& inTokens, std::pair<std::size_t, std::size_t> inArg) {
    std::size_t from = inArg.first;
    for (std::size_t k = inArg.first; k < inArg.second; ++k)
      if (inTokens[k].text == "?") from = k + 1;
    std::vector<std::size_t> keys;
    for (std::size_t k = from; k < inArg.second; ++k) {
      const Token& token = inTokens[k];
      if (token.kind == Token::Text) keys.push_back(k);
      else if (token.text != ":") return {};
    }
    return keys;
  }

  // The arguments a read text is filled with: those of the
  // StringFormat::Format call it is the format of; -1 when it is shown whole.
  static int FilledBy(const std::vector<Token>& inTokens, std::size_t inGet) {
    const std::size_t lookupStart = inGet - 3;
    if (lookupStart < 5) return -1;
    const std::size_t open = lookupStart - 1;
    if (inTokens[open].text != "(" || inTokens[open - 1].text != "Format" || inTokens[open - 2].text != ":" ||
        inTokens[open - 4].text != "StringFormat")
      return -1;
    return static_cast<int>(Arguments(inTokens, open).size()) - 1;
  }

  void Require(const std::string& inFile, const Token& inToken, const std::string& inKey, std::string_view inWhat) {
    for (const LanguageTexts& language : m_Languages)
      if (!language.texts.contains(inKey))
        m_Problems.insert(fmt::format("{}:{}: {} {}, which {} lacks", inFile, inToken.line, inWhat, inKey, language.path));
  }

  void Use(const std::string& inFile, const Token& inToken, int inGiven) {
    Require(inFile, inToken, inToken.text, "names");
    for (const LanguageTexts& language : m_Languages) {
      const auto text = language.texts.find(inToken.text);
      if (text == language.texts.end()) continue;
      const int holes = tables_testing::FormatArgumentCount(text->second);
      if (holes != inGiven)
        m_Problems.insert(fmt::format("{}:{}: gives {} {} argument(s), and its text in {} has {}", inFile, inToken.line,
                                      inToken.text, inGiven, language.path, holes));
    }
  }

  std::vector<LanguageTexts> m_Languages;
  std::set<std::string> m_Prefixes;
  std::set<std::string> m_Problems;
};

std::string Joined(const std::set<std::string>& inLines) {
  std::string out;
  for (const std::string& line : inLines) out += "  " + line + "\n";
  return out;
}

TEST(SourceTextKeys, EveryKeyTheCodeShowsIsInEveryLanguageWithItsArguments) {
  const fs::path source = fs::path(GAME_SOURCE_DIR) / "src";
  SourceTextKeys keys(tables_testing::ShippedLanguages(engine::testing::ShippedContentFolder()));
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(source)) {
    const fs::path& path = entry.path();
    const std::string name = path.filename().string();
    if (!entry.is_regular_file() || (path.extension() != ".cpp" && path.extension() != ".h")) continue;
    // Tests and their fixtures name texts of their own.
    if (name.ends_with("Test.cpp") || path.parent_path().filename() == "testing") continue;
    keys.Scan(fs::relative(path, GAME_SOURCE_DIR).generic_string(), engine::testing::ReadFileText(path));
    ++files;
  }
  EXPECT_GT(files, 100);
  EXPECT_TRUE(keys.Problems().empty()) << Joined(keys.Problems());
}

// The scan itself on a small source and two small language tables.
TEST(SourceTextKeys, FindsMissingKeysAndArgumentsThatDoNotMatchTheText) {
  const auto language = [](std::string code, std::vector<std::pair<std::string, std::string>> texts) {
    LanguageTexts out{code, "Text/" + code + ".txt", {}};
    for (auto& [key, text] : texts) out.texts.emplace(key, text);
    return out;
  };
  const std::vector<std::pair<std::string, std::string>> shared = {
      {"UI_Price", "Buy for {0} diamonds?"}, {"UI_Pair", "{1} of {0}"}, {"UI_Plain", "Done."},
      {"UI_Left1", "Rowan"}, {"UI_Next", "Go on"}};
  auto english = shared;
  english.emplace_back("UI_OnlyEnglish", "Hello");
  SourceTextKeys keys({language("ENG", english), language("CHS", shared)});
  keys.Scan("a.cpp",
            "void F(bool yes) {\n"
            "  Show(TextSource::GetFormat(\"UI_Price\", 10));\n"                        // 2: right
            "  Show(TextSource::GetFormat(\"UI_Price\"));\n"                            // 3: no price
            "  Show(LocalizationText::Get(\"UI_Price\"));\n"                            // 4: shown whole
            "  Show(StringFormat::Format(TextSource::Get(\"UI_Pair\"), 1, 2));\n"       // 5: right
            "  Show(TextSource::GetFormat(yes ? \"UI_Plain\" : \"UI_Pair\", 1));\n"     // 6: both checked
            "  Show(TextSource::Get(\"UI_OnlyEnglish\"));\n"                           // 7: CHS lacks it
            "  Show(TextSource::Get(\"UI_Left\" + std::to_string(1)));\n"               // 8: put together
            "  names = LocalizedList(\"UI_Left\");\n"                                   // 9: UI_Left1
            "  names = LocalizedList(\"UI_Right\");\n"                                  // 10: no UI_Right1
            "  // \"UI_InAComment\" is no use\n"                                        // 11
            "  constexpr std::string_view kKey = \"UI_Missing\";\n"                     // 12: named, missing
            "  Ask(\"UI_Next\");\n"                                                     // 13: named, there
            "}\n");
  EXPECT_EQ(keys.Problems(),
            (std::set<std::string>{
                "a.cpp:3: gives UI_Price 0 argument(s), and its text in Text/CHS.txt has 1",
                "a.cpp:3: gives UI_Price 0 argument(s), and its text in Text/ENG.txt has 1",
                "a.cpp:4: gives UI_Price 0 argument(s), and its text in Text/CHS.txt has 1",
                "a.cpp:4: gives UI_Price 0 argument(s), and its text in Text/ENG.txt has 1",
                "a.cpp:6: gives UI_Pair 1 argument(s), and its text in Text/CHS.txt has 2",
                "a.cpp:6: gives UI_Pair 1 argument(s), and its text in Text/ENG.txt has 2",
                "a.cpp:6: gives UI_Plain 1 argument(s), and its text in Text/CHS.txt has 0",
                "a.cpp:6: gives UI_Plain 1 argument(s), and its text in Text/ENG.txt has 0",
                "a.cpp:7: names UI_OnlyEnglish, which Text/CHS.txt lacks",
                "a.cpp:10: names a numbered list whose first key UI_Right1, which Text/CHS.txt lacks",
                "a.cpp:10: names a numbered list whose first key UI_Right1, which Text/ENG.txt lacks",
                "a.cpp:12: names UI_Missing, which Text/CHS.txt lacks",
                "a.cpp:12: names UI_Missing, which Text/ENG.txt lacks",
            }))
      << Joined(keys.Problems());
}

}  // namespace
