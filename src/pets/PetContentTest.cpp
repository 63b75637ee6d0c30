// The pets' 2D models and popup in the shipped content: every pet's show
// model (or the fallback) loads with the motions its behaviour rows and the
// view's idle and laugh name, the reward popup's template carries its parts,
// and the lobby main screen's pet corner is wired to its view.

#include "app/MiscSetting.h"
#include "engine/assets/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/ui/UIFramework.h"
#include "items/inventory/ItemScreens.h"
#include "lobby/LobbyScreens.h"
#include "lobby/main/LobbyMainUIControl.h"
#include "lobby/showroom/LobbyPetLive2DControl.h"
#include "pets/PetLive2DControl.h"
#include "pets/PetScreens.h"
#include "pets/model/PetBehaviorStaticData.h"
#include "pets/model/PetShowStaticData.h"
#include "pets/screens/PetRewardUIControl.h"
#include "pets/viewer/RenderToTextureLive2dModel.h"

#include <boost/algorithm/string/trim.hpp>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class PetContent : public engine::testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Resources::SetRoot(engine::testing::ShippedContentFolder());
    MiscSetting::ResetForTests();
    UIFramework::RegisterComponents();
    ItemScreens::RegisterTypes();
    LobbyScreens::RegisterTypes();
    PetScreens::RegisterTypes();
    ASSERT_TRUE(PetShowStaticData::InitStaticData(engine::testing::ShippedText("StaticData/PetShow.txt"), true));
    ASSERT_TRUE(PetBehaviorStaticData::InitStaticData(engine::testing::ShippedText("StaticData/PetBehavior.txt"), true));
  }
  void TearDown() override {
    PetShowStaticData::s_StaticDataMap.clear();
    PetBehaviorStaticData::ClearStaticData();
    MiscSetting::ResetForTests();
    EngineTest::TearDown();
  }
};

TEST_F(PetContent, EveryPetsShowModelLoadsWithTheMotionsItsRowsName) {
  std::set<std::string> named = {"Normal_Body.mtn", "Normal.mtn", "Laugh_Body.mtn", "Laugh.mtn"};
  for (const auto& [pet, types] : PetBehaviorStaticData::s_StaticDataMap)
    for (const auto& [type, rows] : types)
      for (const PetBehaviorStaticData& row : rows) {
        named.insert(boost::algorithm::trim_copy(row.BehaviorFile));
        named.insert(boost::algorithm::trim_copy(row.FaceFile));
      }
  int checked = 0;
  for (const auto& [id, row] : PetShowStaticData::s_StaticDataMap) {
    SCOPED_TRACE(id);
    std::string path = Game::LobbyPetLive2DControl::GetLive2DPath(id);
    engine::GameObject* loaded = path == "Show/" ? nullptr : engine::Resources::LoadTemplate(path);
    if (!loaded) loaded = engine::Resources::LoadTemplate(Game::LobbyPetLive2DControl::FallbackPath);
    ASSERT_NE(loaded, nullptr);
    auto* model = engine::Instantiate(*loaded)->GetComponent<RenderToTextureLive2dModel>();
    engine::Destroy(loaded);
    ASSERT_NE(model, nullptr);
    rt().Step(0.1f);
    ASSERT_TRUE(model->IsInit);
    EXPECT_NE(model->live2DModel, nullptr) << "its model data loads";
    for (const std::string& motion : named) EXPECT_TRUE(model->MotionMap->contains(motion)) << motion;
    ++checked;
  }
  EXPECT_GE(checked, 4);
}

// What the loader said, for a template that does not load.
std::string Said(const engine::testing::LogCapture& log) {
  std::string said;
  for (const auto& line : log.Lines()) said += line.text + "\n";
  return said;
}

TEST_F(PetContent, TheRewardPopupAndThePetCornerAreWired) {
  engine::testing::LogCapture log;
  engine::GameObject* popup = engine::Resources::LoadTemplate(PetRewardUIControl::Name);
  ASSERT_NE(popup, nullptr) << Said(log);
  const auto* control = popup->GetComponent<PetRewardUIControl>();
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->Info && control->InfoOjbect && control->ItemParent && control->ItemPrefab && control->OkButton &&
              control->PetAnchor);
  EXPECT_FLOAT_EQ(control->ShowSpeed, 0.3f);
  engine::Destroy(popup);

  engine::GameObject* lobby = engine::Resources::LoadTemplate("UI/Lobby/LobbyMainUIControl");
  ASSERT_NE(lobby, nullptr) << Said(log);
  const auto* home = lobby->GetComponent<LobbyMainUIControl>();
  ASSERT_NE(home, nullptr);
  const PetLive2DControl* view = home->PetLive2D.get();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->Live2D && view->TouchHead && view->TouchChest && view->TouchOther && view->Dialog &&
              view->TouchProgressBar && view->HandRectTrans);
  EXPECT_TRUE(home->TouchHeadCD && home->PetFeelBar && home->TouchHeadResetButton && home->PetGiftButton);
  engine::Destroy(lobby);
}

}  // namespace
