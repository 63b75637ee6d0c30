/*
 * Fills one row of a language list. SetData and ChatSetData each pick a name and hand it to Show,
 * which stores the language, writes the name and sets the check mark. The two differ for COMPLEX,
 * whose name the chat form takes from the localized texts. OnClick reports the language that Show
 * stored last.
 */
#include "startup/screens/LanguageSelectItem.h"

#include "foundation/core/EngineHelper.h"
#include "foundation/core/TextSource.h"

const std::map<Languages, std::string>& LanguageSelectItem::LanguageMap() {
  static const std::map<Languages, std::string> names = {
      {Languages::CHT, "繁體中文"}, {Languages::CHS, "简体中文"}, {Languages::ENG, "English"},
      {Languages::JPN, "日本語"},   {Languages::KOR, "한국어"},   {Languages::MSA, "Malaysia"},
      {Languages::RUS, "Русский"},  {Languages::SPA, "Español"},  {Languages::THA, "ไทย"},
      {Languages::VIE, "Tiếng Việt"}, {Languages::FRA, "Français"}, {Languages::DEU, "Deutsch"},
      {Languages::IND, "Indonesia"},
  };
  return names;
}

namespace {

// A language without a native name (none but COMPLEX) shows its code.
std::string NativeName(Languages inLanguages) {
  const auto& names = LanguageSelectItem::LanguageMap();
  auto it = names.find(inLanguages);
  return it != names.end() ? it->second : std::string(LanguagesCode(inLanguages));
}

}  // namespace

void LanguageSelectItem::SetData(Languages inLanguages, Languages inNowLanguage) {
  Show(inLanguages, inNowLanguage, NativeName(inLanguages));
}

void LanguageSelectItem::ChatSetData(Languages inLanguages, Languages inNowLanguage) {
  Show(inLanguages, inNowLanguage,
       inLanguages == Languages::COMPLEX ? TextSource::Get("UI_Language_" + std::string(LanguagesCode(inLanguages)))
                                         : NativeName(inLanguages));
}

void LanguageSelectItem::Show(Languages inLanguages, Languages inNowLanguage, const std::string& inName) {
  _Languages = inLanguages;
  EngineHelper::SetTextValue(LanguageName.get(), inName);
  // Set on both outcomes, so a recycled row loses the tick of the language it showed before.
  EngineHelper::SetActivity(CheckMark.get(), inLanguages == inNowLanguage);
}

void LanguageSelectItem::OnClick() {
  // Without a handler the click does nothing, as calling an empty std::function would throw.
  if (onClick) onClick(_Languages);
}
