/*
 * Connects the table classes to the rest of the program at startup. Install runs the tables' own
 * install steps, then fills hooks in the current UIServices with table lookups. A hook that is
 * already set is left alone, so a handler installed earlier wins and a repeated call does not
 * replace it.
 */
#include "tables/StaticDataServices.h"

#include "foundation/ui/UIServices.h"
#include "startup/VersionControlManager.h"
#include "startup/VersionVisibleControl.h"
#include "tables/FilterStaticData.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/LoadingStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

void StaticDataServices::Install() {
  LocalizationText::Install();
  PublicVariableStaticData::Install();
  VersionVisibleControl::Register();

  UIServices& ui = UIServices::Current();
  if (!ui.RandomLoadingPrefabPath) {
    ui.RandomLoadingPrefabPath = [] {
      // Looked up on each call, not at install time; without a manager an empty version string is
      // passed.
      const VersionControlManager* manager = VersionControlManager::Current();
      return LoadingStaticData::GetRandomPrefabPath(manager ? manager->VersionInfo() : std::string());
    };
  }
  if (!ui.NameFilterRejects)
    ui.NameFilterRejects = [](std::string_view text) { return !NameFilterStaticData::FilterCheck(text); };
  if (!ui.StageName) {
    ui.StageName = [](std::string_view stageId) -> std::optional<std::string> {
      const SceneStaticData* row = SceneStaticData::GetStaticData(stageId);
      if (!row) return std::nullopt;
      return row->SceneName();
    };
  }
}
