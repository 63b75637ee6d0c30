/*
 * Installs the services into otherwise empty tables, feeds the tables a few rows of text, and
 * reads the result through the hooks, as the UI framework and the hero formulas do. The rows are
 * loaded after the install, which shows that the hooks read at call time.
 */
#include "app/StaticDataServices.h"

#include "app/AppServices.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/UIServices.h"
#include "hero/model/AttributeConstants.h"
#include "tables/FilterStaticData.h"
#include "tables/LocalizationText.h"
#include "tables/StaticDataControl.h"
#include "tables/catalogue/PublicVariableStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

namespace {

// The hooks and tables live in process-wide state, so TearDown clears them all; a row or hook left
// behind would decide the outcome of the next test.
class StaticDataServicesTest : public ::testing::Test {
 protected:
  void TearDown() override {
    UIServices::Reset();
    AppServices::Reset();
    TextSource::Reset();
    AttributeConstants::Reset();
    StaticDataControl::ResetForTests();
    NameFilterStaticData::ClearStaticData();
    FilterStaticData::ClearStaticData();
    SceneStaticData::ResetForTests();
    PublicVariableStaticData::s_StaticDataMap.clear();
    LocalizationText::ResetAll();
    LocalizationText::CurrentLanguage = Languages::CHS;
  }
};

TEST_F(StaticDataServicesTest, TheUIFrameworkAndTheHeroFormulasReadTheTablesOnceInstalled) {
  bool ownStageName = false;
  UIServices::Current().StageName = [&](std::string_view) -> std::optional<std::string> {
    ownStageName = true;
    return std::nullopt;
  };
  StaticDataServices::Install();
  UIServices& ui = UIServices::Current();
  ASSERT_TRUE(ui.NameFilterRejects && ui.RandomLoadingPrefabPath && ui.CurrentLanguage);

  ASSERT_TRUE(NameFilterStaticData::InitStaticData("ID,Word\n1,admin\n", true));
  EXPECT_TRUE(ui.IsNameRejected("Admin"));
  EXPECT_FALSE(ui.IsNameRejected("Hero"));
  // The answer does not matter here; the call is made to see whose hook runs.
  ui.GetStageName("101");
  EXPECT_TRUE(ownStageName) << "a hook set before is kept";

  ASSERT_TRUE(PublicVariableStaticData::InitStaticData("VARIABLE,VALUE\nStaToHP,12\n", true));
  EXPECT_FLOAT_EQ(AttributeConstants::StaToHP(), 12.0f);
}

TEST_F(StaticDataServicesTest, StageNamesComeFromTheCatalogueInTheCurrentLanguage) {
  StaticDataServices::Install();
  // The row holds a text key, not the name itself: 101 leads to Stage_Name_101, and the language
  // table turns that into the name.
  ASSERT_TRUE(SceneStaticData::InitStaticData("ID,Name\n101,Stage_Name_101\n", true));
  LocalizationText::InitStaticData(Languages::CHS, "Key@Text\nStage_Name_101@森林边缘\n", true);
  EXPECT_EQ(UIServices::Current().GetStageName("101"), "森林边缘");
  EXPECT_EQ(UIServices::Current().GetStageName("999"), std::nullopt);
}

}  // namespace
