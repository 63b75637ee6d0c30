/*
 * Drives one reward row through SetData and running frames, then reads back the two ends of the
 * bar, its fill, the gained label and the card. Each record holds the total after the stage, so an
 * expected start is that total less the stage's gain. RunSeconds(0.6f) gives the row time to set
 * the ends of its first phase, and Until waits for what comes later, such as the level-up object
 * or the counted label.
 */
#include "battle/hud/results/EndGameRewardRoleExpObject.h"

#include "battle/hud/results/testing/EndGameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One hero row built as the reward template has it; hero class H1 levels up
// at 100, 300 and 600 total experience, and its fourth level asks 600 again.
class RewardRoleExp : public endgame_testing::EndGameTest {
 protected:
  void SetUp() override {
    EndGameTest::SetUp();
    // The last number in each row is the experience the stage gives a hero, so G50 takes a record
    // of 200 back to a start of 150.
    Stages("G0,None,1,,1,0,,,0,\nG50,Fifty,1,,1,0,,,50,\nG100,Hundred,1,,1,0,,,100,\nG650,Lots,1,,1,0,,,650,\n");
    engine::GameObject* go = engine::GameObject::Create("Row");
    row = go->AddComponent<EndGameRewardRoleExpObject>();
    const auto child = [go](const char* name, bool active) {
      engine::GameObject* c = engine::GameObject::Create(name);
      c->transform()->SetParent(go->transform(), false);
      c->SetActive(active);
      return c;
    };
    // MainObj starts hidden and NoRoleObj shown, so the visibility checks pass only when SetData
    // has swapped both.
    row->MainObj = child("Main", false);
    row->NoRoleObj = child("NoRole", true);
    row->RoleItem = row->MainObj->AddComponent<RoleSettingItem>();
    row->ExpBar = child("Bar", true)->AddComponent<engine::Image>();
    row->ExpText = child("Gained", true)->AddComponent<engine::Text>();
    row->LevelUPAnimator = child("LevelUp", false);
  }

  static RoleData Hero(int level, int exp, const char* id = "H1") {
    RoleData hero;
    hero.StaticID = id;
    hero.Class = 1;
    hero.Level = level;
    hero.Exp = exp;
    return hero;
  }
  const SceneStaticData* Stage(const char* id) { return SceneStaticData::GetStaticData(id); }

  EndGameRewardRoleExpObject* row = nullptr;
};

TEST_F(RewardRoleExp, AGainWithinALevelMovesTheBarBetweenItsShares) {
  const RoleData hero = Hero(2, 200);
  row->SetData(Stage("G50"), &hero);
  EXPECT_TRUE(row->MainObj->activeSelf());
  EXPECT_FALSE(row->NoRoleObj->activeSelf());
  RunSeconds(0.6f);
  // Level 2 spans 100 to 300, so 150 before the stage is 50/200 = 0.25 and 200 after it is 100/200
  // = 0.5.
  EXPECT_FLOAT_EQ(row->m_fLerpSource, 0.25f);
  EXPECT_FLOAT_EQ(row->m_fLerpTarget, 0.5f);
  EXPECT_FALSE(row->LevelUPAnimator->activeSelf());
  ASSERT_TRUE(row->RoleItem->NowRoleInfo);
  EXPECT_EQ(row->RoleItem->NowRoleInfo->FriendFightData.Role().Level, 2);
  ASSERT_TRUE(Until([&] { return row->ExpText->text == "+50"; }, 600));
  EXPECT_EQ(hero.Exp, 200) << "the record handed in is not changed";
}

TEST_F(RewardRoleExp, NoGainLeavesTheLabelEmptyAndTheBarStill) {
  const RoleData hero = Hero(2, 200);
  row->SetData(Stage("G0"), &hero);
  RunSeconds(0.6f);
  EXPECT_EQ(row->ExpText->text, "");
  EXPECT_FLOAT_EQ(row->m_fLerpSource, row->m_fLerpTarget);
}

TEST_F(RewardRoleExp, ALevelUpFillsTheOldSpanThenStartsTheNewLevelFromEmpty) {
  const RoleData hero = Hero(3, 350);
  row->SetData(Stage("G100"), &hero);
  RunSeconds(0.6f);
  EXPECT_FLOAT_EQ(row->m_fLerpSource, 0.75f) << "250 within 100..300";
  EXPECT_FLOAT_EQ(row->m_fLerpTarget, EndGameRewardRoleExpObject::kLevelUpTarget);
  EXPECT_EQ(row->RoleItem->NowRoleInfo->FriendFightData.Role().Level, 2) << "the card first shows the level before";
  ASSERT_TRUE(Until([&] { return row->LevelUPAnimator->activeSelf(); }, 1000));
  EXPECT_EQ(row->RoleItem->NowRoleInfo->FriendFightData.Role().Level, 3);
  EXPECT_FLOAT_EQ(row->m_fLerpSource, 0.0f);
  // Level 3 spans 300 to 600, and the 350 reached is 50 into those 300.
  EXPECT_NEAR(row->m_fLerpTarget, 50.0f / 300.0f, 1e-6);
  EXPECT_LT(row->ExpBar->fillAmount, 0.05f);
}

TEST_F(RewardRoleExp, SeveralLevelsAndEqualThresholdsGiveEmptyThenFullBarsNeverADivisionByZero) {
  const RoleData hero = Hero(4, 700);
  row->SetData(Stage("G650"), &hero);
  RunSeconds(0.6f);
  // 700 less 650 leaves 50, under the 100 at which level 2 begins, so the share is negative.
  EXPECT_LT(row->m_fLerpSource, 0.0f) << "the start lies below the span shown";
  EXPECT_LT(row->ExpBar->fillAmount, 0.1f) << "shown as an empty bar that fills";
  ASSERT_TRUE(Until([&] { return row->LevelUPAnimator->activeSelf(); }, 1000));
  EXPECT_FLOAT_EQ(row->m_fLerpTarget, 1.0f) << "level 4 spans 600..600";
}

TEST_F(RewardRoleExp, AHeroWithoutLevelRowsOrNoHeroAtAllNeedsNoBar) {
  const RoleData stranger = Hero(1, 10, "H9");
  row->SetData(Stage("G50"), &stranger);
  // Read without running a frame: with no level rows for H9 the bar is full as soon as SetData
  // returns.
  EXPECT_FLOAT_EQ(row->ExpBar->fillAmount, 1.0f);
  EXPECT_FLOAT_EQ(row->m_fLerpTarget, 1.0f);
  // The cast picks the hero overload; a bare nullptr would fit the pet overload equally well.
  row->SetData(Stage("G50"), static_cast<const RoleData*>(nullptr));
  EXPECT_FALSE(row->MainObj->activeSelf());
  EXPECT_TRUE(row->NoRoleObj->activeSelf());
}

TEST_F(RewardRoleExp, ReEnablingTheRowReplaysItsBar) {
  const RoleData hero = Hero(2, 200);
  row->SetData(Stage("G50"), &hero);
  RunSeconds(3);
  EXPECT_GT(row->ExpBar->fillAmount, 0.25f);
  // No second SetData is made, so the replay has to come from what the row kept.
  row->gameObject()->SetActive(false);
  row->gameObject()->SetActive(true);
  RunSeconds(0.6f);
  EXPECT_NEAR(row->ExpBar->fillAmount, 0.25f, 0.03f) << "back at the start";
}

}  // namespace
