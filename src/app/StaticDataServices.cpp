/*
 * Fills the hooks with small lambdas that look into the tables when they are called, not when they
 * are installed, so the tables may be loaded or replaced afterwards. Install runs InstallText
 * first and then adds the hooks that need more than the text store. Each hook assigned here is
 * tested for being empty first, so a repeated call leaves it as it was.
 */
#include "app/StaticDataServices.h"

#include "app/AppServices.h"
#include "foundation/ui/UIServices.h"
#include "foundation/ui/UITextLocalization.h"
#include "startup/VersionVisibleControl.h"
#include "startup/model/VersionControlManager.h"
#include "tables/FilterStaticData.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/LoadingStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

void StaticDataServices::InstallText() {
  LocalizationText::Install();
  auto& text = AppServices::Current().LocalizationText;
  if (!text.GetLanguage) text.GetLanguage = [] { return LocalizationText::CurrentLanguage; };
  if (!text.SetLanguage) text.SetLanguage = [](Languages language) { LocalizationText::CurrentLanguage = language; };
  if (!text.IsLanguageLoaded)
    text.IsLanguageLoaded = [](Languages language) { return LocalizationText::IsContainLanguage(language); };
  if (!text.ReapplyAll) text.ReapplyAll = &UITextLocalization::ReapplyAll;
  if (!text.FromSystemLanguage)
    text.FromSystemLanguage = [](std::string_view name) { return LocalizationText::FromSystemLanguage(name); };
  UIServices& ui = UIServices::Current();
  if (!ui.CurrentLanguage) ui.CurrentLanguage = [] { return LocalizationText::CurrentLanguage; };
}

void StaticDataServices::Install() {
  InstallText();
  PublicVariableStaticData::Install();
  VersionVisibleControl::Register();

  UIServices& ui = UIServices::Current();
  if (!ui.RandomLoadingPrefabPath) {
    ui.RandomLoadingPrefabPath = [] {
      // Without a version manager the path is chosen for an empty version text.
      const VersionControlManager* manager = VersionControlManager::Current();
      return LoadingStaticData::GetRandomPrefabPath(manager ? manager->VersionInfo() : std::string());
    };
  }
  // The sense is turned round: FilterCheck answers true for a text that passes, the hook for one
  // that is refused.
  if (!ui.NameFilterRejects)
    ui.NameFilterRejects = [](std::string_view text) { return !NameFilterStaticData::FilterCheck(text); };
  if (!ui.StageName) {
    ui.StageName = [](std::string_view stageId) -> std::optional<std::string> {
      const SceneStaticData* row = SceneStaticData::GetStaticData(stageId);
      // An unknown stage gives no value, which callers can tell from an empty name.
      if (!row) return std::nullopt;
      return row->SceneName();
    };
  }
}
