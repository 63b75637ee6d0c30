// The shipped hero list, attribute, preview, picture and skins templates
// load cleanly, and the tables and texts they read are in the content.

#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "engine/ui/Selectable.h"
#include "hero/model/FashionStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/hub/RoleSelectUIControl.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "hero/screens/looks/RoleFashionUIControl.h"
#include "hero/screens/skills/RoleImagePreviewPanel.h"
#include "hero/screens/skills/RoleInfoPanel.h"
#include "hero/screens/skills/RoleInfoUI.h"
#include "hero/screens/skills/RolePreviewPanel.h"
#include "hero/screens/testing/HeroScreensFixture.h"
#include "items/model/ItemStaticData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>

namespace {

// Takes the part of a line before its first '@' as the key, so "UI_Role_SummonOK@Done" gives
// "UI_Role_SummonOK". A line without '@' is skipped, and a key that occurs twice counts once.
std::set<std::string> TextKeys(const std::string& inFile) {
  std::set<std::string> keys;
  std::istringstream in(engine::testing::ShippedText(inFile));
  for (std::string line; std::getline(in, line);)
    if (const auto at = line.find('@'); at != std::string::npos) keys.insert(line.substr(0, at));
  return keys;
}

// Loads real templates and treats a warning while loading as a failed test, so a broken reference
// shows up here even when the screen object itself still comes back.
class HeroScreensContent : public hero_screens_testing::HeroScreensTest {
 protected:
  // Registration has to come before the first Load, because the templates refer to component types
  // and handlers that must be known by then.
  void SetUp() override {
    HeroScreensTest::SetUp();
    HeroScreens::RegisterTypes();
  }
  template <class T>
  T* Load(const std::string& inPath) {
    // The capture begins just before Make and its lines are read right after, so the level check
    // concerns this one template and not the fixture's own set-up.
    engine::testing::LogCapture log;
    T* screen = Make<T>(inPath);
    // ADD_FAILURE does not stop the test: every line at Warning or above is reported with its
    // path, and the screen is still returned. It may be null, which is why the callers assert on
    // it first.
    for (const auto& line : log.Lines())
      if (line.level >= engine::LogLevel::Warning) ADD_FAILURE() << inPath << ": " << line.text;
    return screen;
  }
};

// Null checks on a screen are ASSERTs, as the next lines dereference it; checks on its parts are
// EXPECTs, so one missing part does not hide the others.
TEST_F(HeroScreensContent, TheTemplatesLoadWithEveryPartTheirScreensUse) {
  RoleSelectUIControl* list = Load<RoleSelectUIControl>(std::string(RoleSelectUIControl::Name));
  ASSERT_NE(list, nullptr);
  // Each entry folds several references into one bool. A failure therefore says that some part of
  // the group is missing, not which one.
  for (bool part : {list->RoleSettingUIControl && list->RoleSettingUIControl->RecyclingScrollList,
                    list->RoleSimpleInfoPanel && list->SummonButton && list->LeaderButtonShowHide,
                    list->IconStarControl_Detail && list->ItemListUIControl_ExclusiveItems && list->RoleSelectListAnimator,
                    list->CancelReviewSkillMask && list->ScreenshotShareControl && list->FragmentCountBar_Simple})
    EXPECT_TRUE(part);
  // The share button, beside the screenshot overlay, opens it (its call,
  // as a press sends it; the screen itself is not shown here).
  ASSERT_NE(list->ShareButton, nullptr);
  engine::Button* share = list->ShareButton->GetComponent<engine::Button>();
  ASSERT_NE(share, nullptr);
  // The overlay is switched off first, so finding it active after the press can only be the work
  // of the button's handler.
  list->ScreenshotShareControl->gameObject()->SetActive(false);
  share->onClick.Invoke(share->gameObject());
  EXPECT_TRUE(list->ScreenshotShareControl->gameObject()->activeSelf());
  list->ScreenshotShareControl->OnCloseShare();

  RoleInfoPanel* sheet = Load<RoleInfoPanel>(std::string(RoleInfoPanel::Name));
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->Attribute && sheet->Value);

  RolePreviewPanel* preview = Load<RolePreviewPanel>(std::string(RolePreviewPanel::Name));
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(preview->RolePreviewUI, nullptr);
  // These are the lengths of the lists wired in the template. A length of 4 does not prove that
  // the four entries are filled.
  EXPECT_EQ(preview->RolePreviewUI->AttackList.size(), 4u);
  EXPECT_EQ(preview->RolePreviewUI->DefenceList.size(), 4u);
  EXPECT_TRUE(preview->RolePreviewUI->ExclusiveList && preview->RolePreviewUI->IconStarControl);

  RoleImagePreviewPanel* picture = Load<RoleImagePreviewPanel>(std::string(RoleImagePreviewPanel::Name));
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->theRoleFullScreenImage && picture->theRoleFullScreenImageBG && picture->theRoleElementImage);

  RoleFashionUIControl* skins = Load<RoleFashionUIControl>(std::string(RoleFashionUIControl::Name));
  ASSERT_NE(skins, nullptr);
  EXPECT_TRUE(skins->CenterScrollRect && skins->UseButton && skins->UsedButton && skins->RoleChangeObject);

  RoleUIControl* hub = Load<RoleUIControl>("UI/Role/RoleUIControl");
  ASSERT_NE(hub, nullptr);
  ASSERT_NE(hub->RoleInfoUI, nullptr);
  EXPECT_EQ(hub->RoleInfoUI->AttackMagicList.size(), 5u);
  EXPECT_EQ(hub->RoleInfoUI->DefenceAttackList.size(), 5u);
}

// The tables are static and shared by the process, so they are loaded here from the shipped text
// before anything is looked up in them.
TEST_F(HeroScreensContent, TheTablesHaveAPracticeStageASummonableHeroAndTheStartingHerosSkins) {
  ASSERT_TRUE(SceneStaticData::InitStaticData(engine::testing::ShippedText("StaticData/SCENE.txt"), true));
  const SceneStaticData* practice = SceneStaticData::TestSkillStaticData();
  ASSERT_NE(practice, nullptr);
  EXPECT_TRUE(practice->IsTestSkill());

  ASSERT_TRUE(CharacterStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Character.txt"), true));
  ASSERT_TRUE(ItemStaticData::InitStaticData(engine::testing::ShippedText("StaticData/ITEM.txt"), true));
  // Row "3" is the sample for summoning: it must ask for at least one fragment, and its fragment
  // must be a row of the item table. That is why both tables are loaded before this point.
  const CharacterStaticData* summonable = CharacterStaticData::GetStaticData("3");
  ASSERT_NE(summonable, nullptr);
  EXPECT_GT(summonable->FragmentCount, 0);
  EXPECT_NE(ItemStaticData::GetStaticData(summonable->FragmentID), nullptr);

  // Rows left by another test would blur the count below, so the skins table starts out empty.
  FashionStaticData::ClearStaticData();
  ASSERT_TRUE(FashionStaticData::InitStaticData(engine::testing::ShippedText("StaticData/Fashion.txt"), true));
  const auto skins = FashionStaticData::GetStaticDataListByRole("2", "");
  ASSERT_GE(skins.size(), 2u) << "the starting hero's own look and one for sale";
  const std::set<std::string> english = TextKeys("StaticData/Text/ENG.txt");
  const std::set<std::string> chinese = TextKeys("StaticData/Text/CHS.txt");
  // Both the name and the description of a skin are text keys, and each must be present in both
  // languages. Two skins thus make eight lookups, and a failure prints the key that is missing.
  for (const FashionStaticData* skin : skins)
    for (const std::string& key : {skin->SkinName, skin->Info}) {
      EXPECT_TRUE(english.contains(key)) << key;
      EXPECT_TRUE(chinese.contains(key)) << key;
    }
  // The skins list holds pointers to rows, so the table is cleared only after the loop has
  // finished with them.
  FashionStaticData::ClearStaticData();

  // The summon's effect is named by the settings and shipped.
  EXPECT_NE(engine::testing::ShippedText("MiscSetting.asset").find(R"("FX_UI_Role_Summon": "Effect/FX_UI_Role_Summon")"),
            std::string::npos);
  // A plain text search of the prefab: it shows that the component is mentioned there, without
  // instantiating the effect.
  EXPECT_NE(engine::testing::ShippedText("Effect/FX_UI_Role_Summon.prefab").find("EffectControl"), std::string::npos);

  // Keys which code asks for by name rather than through a table, so no table check above would
  // notice that one is missing.
  for (const char* key :
       {"UI_Role_SummonOK", "UI_Leader_SetOK", "UI_Role_TeachMsg", "UI_Fashion_NoSource", "UI_Attribute_MASTER_THUNDER",
        "UI_Attribute_RESIST_WIND", "UI_Attribute_SKILLUP", "UI_Attribute_WEIGHT", "UI_Attribute_VAMPIRE"}) {
    EXPECT_TRUE(english.contains(key)) << key;
    EXPECT_TRUE(chinese.contains(key)) << key;
  }
}

}  // namespace
