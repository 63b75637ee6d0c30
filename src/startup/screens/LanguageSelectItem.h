#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "tables/Languages.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

// One row of a language list: the language's own name and a check mark on
// the language in use. The interface-language picker and the chat-language
// pickers share it; the list that owns the row sets onClick.
//
// Main thread only.
class LanguageSelectItem : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LanguageSelectItem";

  // Each language's name in that language.
  static const std::map<Languages, std::string>& LanguageMap();

  engine::Ref<engine::Text> LanguageName;
  engine::Ref<engine::GameObject> CheckMark;
  Languages _Languages = Languages::COMPLEX;
  std::function<void(Languages)> onClick;

  // A row of the interface-language picker.
  void SetData(Languages inLanguages, Languages inNowLanguage);
  // A row of a chat-language picker, where COMPLEX stands for all languages
  // and shows the localized "UI_Language_COMPLEX".
  void ChatSetData(Languages inLanguages, Languages inNowLanguage);
  // The row's button.
  void OnClick();

 private:
  void Show(Languages inLanguages, Languages inNowLanguage, const std::string& inName);
};
BOOST_DESCRIBE_STRUCT(LanguageSelectItem, (engine::Behaviour), (LanguageName, CheckMark))
