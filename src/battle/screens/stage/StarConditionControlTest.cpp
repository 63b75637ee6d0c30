/*
 * Checks that a star-condition row stores its two flags, colours both texts by the result and
 * shows the star only when both flags are set.
 */
#include "battle/screens/stage/StarConditionControl.h"

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

class StarConditionControlTest : public engine::testing::EngineTest {
 protected:
  // Every optional reference is filled, so SetCondition takes each of its branches.
  void SetUp() override {
    EngineTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("Row");
    row = root->AddComponent<StarConditionControl>();
    row->ConditionText = engine::GameObject::Create("Condition")->AddComponent<engine::Text>();
    row->ProgressText = engine::GameObject::Create("Progress")->AddComponent<engine::Text>();
    row->FinishIcon = engine::GameObject::Create("Star");
  }

  StarConditionControl* row = nullptr;
};

// One row is reused for all cases, so a star shown by the first must be hidden again by the
// second.
TEST_F(StarConditionControlTest, ColoursFollowTheResultAndTheStarNeedsBothFlags) {
  struct Case {
    bool finish;
    bool showStar;
    bool starShown;
  };
  for (const Case& c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    // Puts both flags in a failure message as digits: met without star display reads 10, unmet
    // with it reads 1.
    SCOPED_TRACE(c.finish * 10 + c.showStar);
    row->SetCondition("Clear it", "3/5", c.finish, c.showStar);
    EXPECT_EQ(row->ConditionText->text, "Clear it");
    EXPECT_EQ(row->ProgressText->text, "3/5");
    const engine::Color expected = c.finish ? row->FinishColor : row->NoFinishColor;
    for (const engine::Text* text : {row->ConditionText.get(), row->ProgressText.get()}) {
      EXPECT_FLOAT_EQ(text->color.r, expected.r);
      EXPECT_FLOAT_EQ(text->color.g, expected.g);
    }
    EXPECT_EQ(row->FinishIcon->activeSelf(), c.starShown);
    EXPECT_EQ(row->_IsFinish, c.finish);
    EXPECT_EQ(row->_IsShowStar, c.showStar);
  }
  // The default colours must differ, or the comparison above could not tell met from unmet.
  EXPECT_FLOAT_EQ(row->NoFinishColor.r, 0.5f);
  EXPECT_FLOAT_EQ(row->FinishColor.r, 1.0f);
}

}  // namespace
