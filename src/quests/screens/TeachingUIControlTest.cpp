/*
 * Exercises the skill-tip HUD on shipped prefabs, mostly through the hooks that Install sets. The
 * fixture prepares a battle, a hero and the skill lists; Show then opens the panel through the
 * scene hook and runs frames until the HUD exists. Lit reads back how many active effects each
 * place of a tip holds, and the tests compare those counts before and after a frame step to tell
 * immediate changes from delayed ones.
 */
#include "quests/screens/TeachingUIControl.h"

#include "app/GameControl.h"
#include "app/GameServices.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/CameraControlSkipPanel.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/BattleSceneServices.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/testing/ShippedContent.h"
#include "foundation/ui/CanvasControl.h"
#include "foundation/ui/UIFramework.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A battle whose main hero has an attack chain, the player input with two
// hot-key skills, and the shipped HUD shown through the battle root's hook:
// tips 1 and 3 have four places, tips 2 and 4 three.
class TeachingHUD : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    UIFramework::RegisterComponents();
    // The prefabs must be in place before the canvas is instantiated and before the first effect
    // is taken.
    for (const char* path : {"UI/Canvas.prefab", "UI/Teahcing/TeachingUIControl.prefab", "Effect/FX_UI_SkillTip.prefab"})
      WriteContent(path, engine::testing::ShippedText(path));
    // Each HUD reads this path once, when it first needs an effect, so it is set before any HUD
    // shows.
    MiscSetting::Instance().SkillTipButtonEffect = "Effect/FX_UI_SkillTip";
    TeachingUIControl::Install();
    canvas = UIFramework::InstantiateBuiltIn("UI/Canvas")->GetComponent<CanvasControl>();
    battle = MakeBattle();
    hero = SetUpCombatant("Main", "39003");
    battle->MainPlayerControl = hero;
    battle->UserControl = battle->gameObject()->AddComponent<UserControl>();
    chain = {"S_ATK1", "S_ATK2", "S_ATK3"};
    hero->CharacterData->NormalSkillList() = chain;
    // S_ATK1 is in both lists: slot 1 here and step 0 of the chain.
    battle->UserControl->Skills = {"S_HOTKEY", chain[0]};
  }
  void TearDown() override {
    // This hook is a static that would otherwise outlive the test.
    CameraControlSkipPanel::TeachingOverlay = nullptr;
    CombatantTest::TearDown();
  }

  // Showing may take several frames. If the limit runs out first the result is null, which is why
  // the tests assert on it before use.
  TeachingUIControl* Show(bool inHideSkillTip = false) {
    BattleSceneServices::Current().ShowTeachingPanel(inHideSkillTip);
    rt().RunUntil([] { return TeachingUIControl::Instance() != nullptr; }, 30, kFrame);
    return TeachingUIControl::Instance();
  }
  // Shown effects under each place of a tip.
  static std::vector<int> Lit(engine::GameObject* inTip) {
    std::vector<int> lit;
    for (int i = 0; i < inTip->transform()->childCount(); ++i) {
      engine::Transform* place = inTip->transform()->GetChild(i);
      int n = 0;
      // The bool adds 0 or 1, and activeSelf leaves out pooled effects that are hidden but still
      // parented here.
      for (int c = 0; c < place->childCount(); ++c) n += place->GetChild(c)->gameObject()->activeSelf();
      lit.push_back(n);
    }
    return lit;
  }

  CanvasControl* canvas = nullptr;
  BattleStageControl* battle = nullptr;
  CharacterControl* hero = nullptr;
  std::vector<std::string> chain;
};

TEST_F(TeachingHUD, ASkillThatIsBothHotKeyAndInTheChainLightsItsSlot) {
  TeachingUIControl* hud = Show();
  ASSERT_NE(hud, nullptr);
  UserControl::Services.TeachingOnSkillUse(chain[0]);
  // One step carries the coroutine past its end-of-frame wait, after which the tip is lit.
  rt().Step(kFrame);
  EXPECT_EQ(Lit(hud->SkillTips[1].get()), (std::vector<int>{1, 1, 1}));
  EXPECT_EQ(Lit(hud->SkillTips[0].get()), (std::vector<int>{0, 0, 0, 0})) << "not marked as an attack step";
  // With four tips, index 4 is out of range and ShowSkillTip returns before its coroutine starts,
  // so the lit effects are not even hidden.
  hud->ShowSkillTip(4);
  rt().Step(kFrame);
  EXPECT_EQ(Lit(hud->SkillTips[1].get()), (std::vector<int>{1, 1, 1})) << "a slot without a tip changes nothing";
  EXPECT_EQ(hud->_SkillTipButtonEffects.size(), 3u);
}

TEST_F(TeachingHUD, AttackStepsMarkTipsThatHaveAPlaceBeyondTheStep) {
  TeachingUIControl* hud = Show();
  ASSERT_NE(hud, nullptr);
  // A step needs a place after it: 2 < 4 - 1 holds for a four-place tip, while 2 < 3 - 1 fails for
  // a three-place one.
  hud->ShowNormalSkillTip(2);
  EXPECT_EQ(Lit(hud->SkillTips[0].get()), (std::vector<int>{0, 0, 1, 0}));
  EXPECT_EQ(Lit(hud->SkillTips[1].get()), (std::vector<int>{0, 0, 0}));
}

TEST_F(TeachingHUD, AttacksPileUpUntilTheNextSkillHidesThemAndLightsItsTipAFrameLater) {
  TeachingUIControl* hud = Show();
  ASSERT_NE(hud, nullptr);
  for (int step = 0; step < 3; ++step) hud->ShowNormalSkillTip(step);
  EXPECT_EQ(Lit(hud->SkillTips[0].get()), (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(Lit(hud->SkillTips[2].get()), (std::vector<int>{1, 1, 1, 0}));
  EXPECT_EQ(Lit(hud->SkillTips[1].get()), (std::vector<int>{1, 1, 0}));
  const size_t pool = hud->_SkillTipButtonEffects.size();
  // Steps 0 and 1 mark all four tips and step 2 only the two with four places: 4 + 4 + 2 = 10
  // effects.
  EXPECT_EQ(pool, 10u) << "a shown effect is never taken again";
  hud->OnSkillUse("S_HOTKEY");
  // No frame has run yet, so only the hiding half of CoShowSkillTip shows.
  EXPECT_EQ(Lit(hud->SkillTips[0].get()), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(Lit(hud->SkillTips[2].get()), (std::vector<int>{0, 0, 0, 0}));
  rt().Step(kFrame);
  // Tip 1 takes four of the ten hidden effects, so the pool does not grow.
  EXPECT_EQ(Lit(hud->SkillTips[0].get()), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(Lit(hud->SkillTips[2].get()), (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(hud->_SkillTipButtonEffects.size(), pool) << "hidden effects are reused";
}

TEST_F(TeachingHUD, LevelGroupsApplyWithAnAccountEachTimeTheHUDShows) {
  TeachingUIControl* hud = Show();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->C5Bg->activeSelf()) << "no account: as the template has it";
  // Hidden by hand, so that seeing it active later proves the groups were applied again.
  hud->C2Obj[0]->SetActive(false);
  GameControl::Instance()->AccountManager->AccountData = std::make_shared<AccountData>();
  // Hiding and showing triggers OnEnable, the point where the account is read.
  WaveControl::Services.SetTeachingUIVisible(false);
  EXPECT_FALSE(hud->gameObject()->activeSelf());
  WaveControl::Services.SetTeachingUIVisible(true);
  EXPECT_TRUE(hud->C2Obj[0]->activeSelf());
  EXPECT_TRUE(hud->C5Obj[0]->activeSelf());
  // All thresholds are 0, so the lower backgrounds fail their upper bound and only the last one
  // stays.
  EXPECT_FALSE(hud->C2Bg->activeSelf());
  EXPECT_FALSE(hud->C4Bg->activeSelf());
  EXPECT_TRUE(hud->C5Bg->activeSelf());
}

TEST_F(TeachingHUD, TheBattleRootShowsItBelowThePanelsAndTheCutSceneHidesIt) {
  // A sibling already on the canvas makes index 0 meaningful: the HUD gets there only by being
  // moved first.
  engine::GameObject::Create("Other")->transform()->SetParent(canvas->transform(), false);
  TeachingUIControl* hud = Show(true);
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->SkillTipObject->activeSelf());
  EXPECT_EQ(hud->transform()->GetSiblingIndex(), 0);
  EXPECT_TRUE(WaveControl::Services.HasTeachingUI());
  EXPECT_EQ(CameraControlSkipPanel::TeachingOverlay(), hud->gameObject());
}

}  // namespace
