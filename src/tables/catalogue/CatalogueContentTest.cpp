/*
 * Loads the sample catalogue from the content folder through the registered parsers, then walks
 * the stages and chapters and looks up each cost, chapter, area, star reward and text they name.
 * The tables and both languages must all be loaded before the walk, since the references cross
 * between them. The rows live in static maps, so the end of the test empties them for whichever
 * test runs next.
 */
#include "startup/model/VersionControlManager.h"
#include "tables/LocalizationText.h"
#include "tables/StaticDataControl.h"
#include "tables/StaticDataHelper.h"
#include "tables/catalogue/CatalogueTables.h"
#include "tables/catalogue/EnergyCostStaticData.h"
#include "tables/catalogue/LoadingStaticData.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneAreaStaticData.h"
#include "tables/catalogue/SceneClassStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

const std::filesystem::path kContent = std::filesystem::path(GAME_SOURCE_DIR) / "content";

// Uses the registry path as the file path too: "StaticData/SCENE" is read from
// content/StaticData/SCENE.txt. Registration comes first so that the entry has the catalogue's
// parser. The function must return void because ASSERT macros leave it with a plain return; the
// caller still goes on to its next table.
void LoadContentTable(std::string_view registryPath) {
  CatalogueTables::Register();
  const StaticDataInfo* entry = StaticDataControl::StaticDataInfoMap().Find(registryPath);
  ASSERT_TRUE(entry) << registryPath;
  ASSERT_TRUE(StaticDataHelper::LoadServerText((kContent / registryPath).string() + ".txt", entry->Parser))
      << registryPath;
}

// The sample catalogue must hang together: a stage that names a missing cost
// id or chapter, or a text key one language lacks, would only show up as a
// free stage or a raw key on screen.
TEST(CatalogueContent, StagesChaptersCostsAndTextsReferToEachOther) {
  for (const char* table : {"StaticData/SCENE", "StaticData/SceneArea", "StaticData/SceneClass",
                            "StaticData/SceneClassStarReward", "StaticData/EnergyCost", "StaticData/Loading",
                            "StaticData/PUBLIC_VARIABLE"})
    LoadContentTable(table);
  for (Languages language : {Languages::ENG, Languages::CHS})
    ASSERT_TRUE(StaticDataHelper::LoadServerLanguagesText(
        (kContent / StaticDataControl::GetLanguageTextPath(language)).string() + ".txt",
        [](Languages l, std::string_view text, bool force) { LocalizationText::InitStaticData(l, text, force); },
        language));

  ASSERT_FALSE(SceneStaticData::s_StaticDataMap.empty());
  ASSERT_TRUE(SceneStaticData::S1_0_StaticData());
  const auto& english = LocalizationText::s_StaticDataMap.at(Languages::ENG);
  const auto& chinese = LocalizationText::s_StaticDataMap.at(Languages::CHS);
  // An empty key means no text and passes; any other key must exist in both languages.
  auto hasText = [&](const std::string& key) { return key.empty() || (english.contains(key) && chinese.contains(key)); };
  for (const auto& [id, stage] : SceneStaticData::s_StaticDataMap) {
    SCOPED_TRACE("stage " + id);
    EXPECT_TRUE(hasText(stage.Name) && hasText(stage.Description) && hasText(stage.EndGameUIText));
    // Energy is a cost id here, not an amount. The lookup falls back to the largest step, so any
    // row under that id satisfies it, and null means the id has none.
    if (stage.Energy > 0) {
      EXPECT_NE(EnergyCostStaticData::GetStaticData(stage.Energy, 1), nullptr);
    }
    if (stage.IsAdventure()) {
      EXPECT_NE(SceneClassStaticData::GetStaticData(stage.ClassID), nullptr);
    }
    for (const std::string& next : stage.NextIDs()) {
      // Empty ids are passed over, as they name no following stage.
      if (!next.empty()) {
        EXPECT_NE(SceneStaticData::GetStaticData(next), nullptr) << next;
      }
    }
  }
  for (const auto& [id, chapter] : SceneClassStaticData::s_StaticDataMap) {
    SCOPED_TRACE("chapter " + id);
    EXPECT_TRUE(hasText(chapter.TitleKey) && hasText(chapter.SubTitleKey));
    EXPECT_NE(SceneAreaStaticData::GetStaticData(chapter.AreaID), nullptr);
    EXPECT_NE(SceneClassStarRewardStaticData::GetStaticData(id, chapter.SceneNormalType()), nullptr);
  }
  // Together with the equal sizes below, this proves that both languages have the same keys: if
  // every English key is in the Chinese map, an extra Chinese key would make that map larger.
  for (const auto& [key, text] : english) EXPECT_TRUE(chinese.contains(key)) << "CHS lacks " << key;
  EXPECT_EQ(english.size(), chinese.size());
  EXPECT_EQ(PublicVariableStaticData::QuickCharge(), 10);
  EXPECT_NE(LoadingStaticData::GetRandomPrefabPath("AA=="), "");

  SceneStaticData::ResetForTests();
  SceneAreaStaticData::s_StaticDataMap.clear();
  SceneClassStaticData::s_StaticDataMap.clear();
  SceneClassStarRewardStaticData::s_StaticDataMap.clear();
  EnergyCostStaticData::s_StaticDataMap.clear();
  LoadingStaticData::ClearStaticData();
  PublicVariableStaticData::s_StaticDataMap.clear();
  LocalizationText::ResetAll();
}

}  // namespace
