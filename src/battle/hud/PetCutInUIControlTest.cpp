/*
 * Tests the pet cut-in against its shared show flag and battle counter, and three other pieces of
 * battle HUD: the boss warning banner, the camera skip panel and the camera distance switch. The
 * fixture writes the shipped templates into the test content, loads a small pet table and creates
 * a canvas. Template loads finish over frames, so a test asks for a panel, steps the runtime and
 * then looks at the result. Static state outlives a test, so Reset runs both before and after it.
 */
#include "battle/hud/PetCutInUIControl.h"

#include "app/testing/AppTestFixture.h"
#include "battle/hud/BattleCameraSettingUI.h"
#include "battle/hud/BossWarningUIControl.h"
#include "battle/hud/CameraControlSkipPanel.h"
#include "battle/scene/BattleComponents.h"
#include "engine/core/GameObject.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/UIFramework.h"
#include "pets/model/PetShowStaticData.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A battle canvas with the shipped banner and cut-in templates and two pets:
// "12" with a cut-in, "13" whose cut-in template is missing.
class BattleBannerTest : public app_testing::AppTest {
 protected:
  static constexpr float kFrame = 1.0f / 30;

  void SetUp() override {
    AppTest::SetUp();
    Reset();
    UIFramework::RegisterComponents();
    BattleComponents::RegisterTypes();
    for (const char* path : {"UI/Canvas.prefab", "UI/Pet/CutInUI/PetCutIn_12.prefab", "UI/Pet/PetCutIn.controller",
                             "UI/Battle/CameraControlSkipPanel.prefab", "UI/Battle/BossWarningUIControl.prefab",
                             "UI/Battle/BattleCameraSettingUI.prefab"})
      WriteContent(path, engine::testing::ShippedText(path));
    // Row 14 leaves EffectUI empty, while row 13 names a template that was not written above; the
    // first must fail before a load, the second after one. The voice columns are blank in all
    // three rows.
    ASSERT_TRUE(PetShowStaticData::InitStaticData(
        "ID,ModelNames_Awake,LobbyEffect,EffectUI,VoiceUI1,VoiceUI2,VoiceUI3\n"
        "12,E000_001,,PetCutIn_12,,,\n13,E000_001,,Missing,,,\n14,E000_001,,,,,\n",
        true));
    NewCanvas();
  }

  void TearDown() override {
    AppTest::TearDown();
    Reset();
  }

  static void Reset() {
    // Starting a battle doubles as the reset: it clears the show flag and moves the counter on, so
    // a load left by an earlier test no longer counts.
    PetCutInUIControl::OnBattleStart();
    PetShowStaticData::s_StaticDataMap.clear();
    CameraControlSkipPanel::TeachingOverlay = nullptr;
  }

  void NewCanvas() {
    canvas = UIFramework::InstantiateBuiltIn("UI/Canvas")->GetComponent<CanvasControl>();
    Frames(1);
  }

  int CutIns() const {
    int count = 0;
    // Inactive copies are counted too, but not those already marked for destruction, which can
    // still be found in the hierarchy.
    for (PetCutInUIControl* cutIn : canvas->gameObject()->GetComponentsInChildren<PetCutInUIControl>(true))
      count += !cutIn->IsDestroying();
    return count;
  }

  void Frames(int n) { rt().RunFrames(n, kFrame); }

  CanvasControl* canvas = nullptr;
};

TEST_F(BattleBannerTest, TwoPetSkillsWithinTheShowTimeShowOneCutIn) {
  PetCutInUIControl::ShowPanel("12");
  Frames(3);
  ASSERT_EQ(CutIns(), 1);
  EXPECT_TRUE(PetCutInUIControl::IsShow);
  EXPECT_EQ(canvas->transform()->GetChild(canvas->transform()->childCount() - 1)->gameObject()->name(),
            "PetCutIn_12")
      << "drawn over every panel";
  // The flag is still set by the first request, so this one returns before any load.
  PetCutInUIControl::ShowPanel("12");
  Frames(30);  // 1 s: still the first
  EXPECT_EQ(CutIns(), 1);

  // After its show time it plays its hide animation and goes.
  ASSERT_TRUE(rt().RunUntil([this] { return CutIns() == 0; }, 60, kFrame));
  EXPECT_FALSE(PetCutInUIControl::IsShow);
  PetCutInUIControl::ShowPanel("12");
  Frames(3);
  EXPECT_EQ(CutIns(), 1);
}

TEST_F(BattleBannerTest, ASceneChangeDuringACutInDoesNotBlockTheNextBattlesCutIn) {
  PetCutInUIControl::ShowPanel("12");
  Frames(3);
  ASSERT_EQ(CutIns(), 1);
  engine::Destroy(canvas->gameObject());  // the scene goes, the cut-in with it
  // The cut-in never reaches its own Finish here; its OnDestroy has to give the flag back.
  Frames(1);
  EXPECT_FALSE(PetCutInUIControl::IsShow);

  NewCanvas();
  PetCutInUIControl::OnBattleStart();
  PetCutInUIControl::ShowPanel("12");
  Frames(3);
  EXPECT_EQ(CutIns(), 1);
}

TEST_F(BattleBannerTest, AStillLoadingCutInOfAnEarlierBattleIsDroppedAtBattleStart) {
  PetCutInUIControl::ShowPanel("12");
  PetCutInUIControl::OnBattleStart();
  EXPECT_FALSE(PetCutInUIControl::IsShow);
  // Two loads are now under way. The first finds the battle number changed and returns without
  // touching the flag, which by now belongs to the second.
  PetCutInUIControl::ShowPanel("12");
  Frames(3);
  EXPECT_EQ(CutIns(), 1) << "only the new battle's request shows";
}

TEST_F(BattleBannerTest, PetsWithoutACutInShowNothingAndAFailedLoadLetsTheNextTry) {
  PetCutInUIControl::ShowPanel("14");  // no EffectUI
  PetCutInUIControl::ShowPanel("99");  // no show row
  EXPECT_FALSE(PetCutInUIControl::IsShow);
  // The flag is claimed before the load, so it reads true until the failed load reports back.
  PetCutInUIControl::ShowPanel("13");  // template missing
  EXPECT_TRUE(PetCutInUIControl::IsShow);
  Frames(3);
  EXPECT_FALSE(PetCutInUIControl::IsShow);
  PetCutInUIControl::ShowPanel("12");
  Frames(3);
  EXPECT_EQ(CutIns(), 1);
}

TEST_F(BattleBannerTest, TheWarningsTopLineKeepsItsLengthAndTheBottomLineGrows) {
  BossWarningUIControl* banner = nullptr;
  // A little longer than its 3 s, so that exactly 120 steps of a frame a
  // hair over 0.025 s fit before it hides.
  canvas->ShowPanelAsync<BossWarningUIControl>(std::string(BossWarningUIControl::Name),
                                               [&banner](BossWarningUIControl* inPanel) {
                                                 banner = inPanel;
                                                 inPanel->WaitHideTime = 3.5f;
                                               });
  ASSERT_TRUE(rt().RunUntil([&banner] { return banner != nullptr; }, 10, kFrame));
  rt().Step(0.0f);  // its first frame: the lines are set
  const std::string piece = "UI_WARNING ";
  // The piece is 11 characters long, so the line starts with 220.
  ASSERT_EQ(banner->TopText->text.size(), piece.size() * 20);
  const size_t first = banner->TopText->text.size();
  // The steps add up to 120 * 0.0251 = 3.012 s, still under the 3.5 s wait.
  for (int i = 0; i < 120; ++i) rt().Step(0.0251f);
  EXPECT_EQ(banner->TopText->text.size(), first);
  EXPECT_EQ(banner->BottomText->text.size(), first + 120);
  // 120 steps are 10 whole pieces and 10 characters: the top line starts on
  // the piece's last character, the bottom line has run right to its second.
  EXPECT_EQ(banner->TopText->text.substr(0, 4), " UI_");
  // Running right by 120 starts the line at -120, which is 1 modulo 11: the piece's second
  // character.
  EXPECT_EQ(banner->BottomText->text.substr(0, 4), "I_WA");

  // Another 0.6 s brings the total to about 3.61 s, past the wait.
  for (int i = 0; i < 6; ++i) rt().Step(0.1f);
  EXPECT_FALSE(banner->gameObject()->activeSelf()) << "hidden after its wait";
}

TEST_F(BattleBannerTest, ABossNameIsGoneOnceThePanelClosesAndReopens) {
  engine::GameObject* overlay = engine::GameObject::Create("TeachingUIControl");
  CameraControlSkipPanel::TeachingOverlay = [overlay] { return overlay; };
  CameraControlSkipPanel* panel = nullptr;
  CameraControlSkipPanel::ShowUI([&panel](CameraControlSkipPanel* inPanel) { panel = inPanel; });
  ASSERT_TRUE(rt().RunUntil([&panel] { return panel != nullptr; }, 10, kFrame));
  EXPECT_FALSE(overlay->activeSelf()) << "the tutorial overlay steps aside while the panel shows";
  EXPECT_FALSE(panel->BossRoot->activeSelf());

  CameraControlSkipPanel::ShowBossName("Golem King");
  EXPECT_EQ(panel->BossName->text, "Golem King");
  EXPECT_TRUE(panel->BossRoot->activeSelf());

  // Switching the object off and on stands for closing and reopening: the overlay returns on the
  // first, and the second must start without the old name.
  panel->gameObject()->SetActive(false);
  EXPECT_TRUE(overlay->activeSelf());
  panel->gameObject()->SetActive(true);
  EXPECT_FALSE(panel->BossRoot->activeSelf());
}

TEST_F(BattleBannerTest, TheCameraSwitchCyclesThreeDistances) {
  GameControl* game = GameControl::Instance();
  struct Case {
    float value;
    const char* shown;
    float next;
  };
  // A stored value need not be one of the three distances. 0.05 still counts as step 1 and goes on
  // to 0.3, while 0.7 counts as step 2 and goes on to 1.
  const Case cases[] = {{0.0f, "1", 0.3f}, {0.05f, "1", 0.3f}, {0.1f, "2", 1.0f},
                        {0.7f, "2", 1.0f}, {0.3f, "2", 1.0f},  {1.0f, "3", 0.0f}};
  for (const Case& c : cases) {
    EXPECT_STREQ(BattleCameraSettingUI::StepOf(c.value), c.shown) << c.value;
    EXPECT_FLOAT_EQ(BattleCameraSettingUI::NextValue(c.value), c.next) << c.value;
  }
  game->CustomSetting->SetCameraValue(0.05f);
  engine::GameObject* ui = engine::Resources::LoadTemplate("UI/Battle/BattleCameraSettingUI");
  ASSERT_NE(ui, nullptr);
  engine::GameObject* copy = FileSystem::InstantiateObject(ui);
  engine::Destroy(ui);
  auto* control = copy->GetComponent<BattleCameraSettingUI>();
  Frames(1);
  EXPECT_EQ(control->Setting->text, "1");
  auto* button = copy->transform()->Find("Button")->gameObject()->GetComponent<engine::Button>();
  // Starting from 0.05, the presses store 0.3, 1 and 0, so the odd starting value is not restored
  // at the end of the cycle.
  for (const char* expected : {"2", "3", "1"}) {
    button->onClick.Invoke(button->gameObject());
    EXPECT_EQ(control->Setting->text, expected);
  }
  EXPECT_FLOAT_EQ(game->CustomSetting->CameraValue(), 0.0f) << "three presses: round to the nearest again";
}

}  // namespace
