/*
 * Checks the cooldown display against a clock that the tests move by hand through Frames. Some
 * tests start the cooldown through OnStartCoolDown, others write NextTime directly to get an exact
 * remainder. A frame must run after such a change before mask and counter are read, because Update
 * does the drawing.
 */
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/CDTimeControl.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A cooldown display with its mask and its counter as children.
class CDTimeControlTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    engine::GameObject* root = engine::GameObject::Create("CDTime");
    cd = root->AddComponent<CDTimeControl>();
    mask = Child(root, "Mask")->AddComponent<engine::Image>();
    text = Child(root, "Text")->AddComponent<engine::Text>();
    cd->CDMask = mask;
    cd->CDText = text;
    // Whole quarter seconds, so the clock is exact.
    Frames(4, 0.25f);
  }
  static engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    return go;
  }
  // Reads the mask's own flag, which stays true when only a parent is switched off.
  bool Shown() const { return mask->gameObject()->activeSelf(); }

  CDTimeControl* cd = nullptr;
  engine::Image* mask = nullptr;
  engine::Text* text = nullptr;
};

TEST_F(CDTimeControlTest, TheCounterRoundsHalvesToEvenAndTheMaskFillsByTheShareLeft) {
  cd->CDTime = 10;
  struct Case {
    float left;
    std::string text;
    float fill;
  };
  // The fill is the time left over the length of 10, so 9.6 gives 0.96. The halves show the
  // rounding: 1.5 and 2.5 both give "2", and 0.5 gives "0" while the mask still shows.
  for (const Case& c : {Case{9.6f, "10", 0.96f}, Case{1.5f, "2", 0.15f}, Case{0.5f, "0", 0.05f},
                        Case{2.5f, "2", 0.25f}, Case{0.25f, "0", 0.025f}}) {
    // Written directly, because OnStartCoolDown would leave the previous case's cooldown running.
    cd->NextTime = engine::Time::time() + c.left;
    // A frame of no length runs Update without using up the time left.
    Frames(1, 0);
    EXPECT_TRUE(Shown()) << c.left;
    EXPECT_TRUE(text->gameObject()->activeSelf()) << c.left;
    EXPECT_EQ(text->text, c.text) << c.left;
    EXPECT_NEAR(mask->fillAmount, c.fill, 1e-5f) << c.left;
  }
}

TEST_F(CDTimeControlTest, ACooldownRunsItsLengthOnceAndARestartDoesNotExtendIt) {
  cd->CDTime = 10;
  EXPECT_FALSE(cd->InCoolDown());
  cd->OnStartCoolDown();
  const float end = cd->NextTime;
  EXPECT_FLOAT_EQ(end, engine::Time::time() + 10);
  Frames(1, 0.25f);
  EXPECT_TRUE(cd->InCoolDown());
  EXPECT_EQ(text->text, "10") << "9.75 left";
  cd->OnStartCoolDown();
  EXPECT_FLOAT_EQ(cd->NextTime, end) << "a running cooldown is not restarted";

  // 9.75 s were left, and 38 frames of 0.25 s take 9.5 of them.
  Frames(38, 0.25f);  // 0.25 s left
  EXPECT_TRUE(Shown());
  // Now the clock equals NextTime, and the cooldown needs the clock to be strictly before it.
  Frames(1, 0.25f);
  EXPECT_FALSE(cd->InCoolDown()) << "over exactly at its end";
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(text->gameObject()->activeSelf());
  cd->OnStartCoolDown();
  EXPECT_FLOAT_EQ(cd->NextTime, engine::Time::time() + 10) << "idle again, it starts anew";
}

TEST_F(CDTimeControlTest, ALengthOfZeroWithALaterEndShowsAFullMask) {
  cd->CDTime = 0;
  cd->NextTime = engine::Time::time() + 0.5f;
  Frames(1, 0);
  EXPECT_TRUE(Shown());
  // A lower bound is enough: 0.5 is divided by whatever NotZero puts in place of 0.
  EXPECT_GE(mask->fillAmount, 1.0f);
}

TEST_F(CDTimeControlTest, TheCounterFollowsTheMaskInTheHierarchyAndBothHideWhenTheDisplayIsOff) {
  cd->CDTime = 10;
  cd->OnStartCoolDown();
  // The mask hidden by its own parent chain: the counter follows it.
  mask->transform()->SetParent(engine::GameObject::Create("Hidden")->transform(), false);
  // The mask's own flag stays on, so only a look at the whole hierarchy can tell that it is
  // hidden.
  mask->transform()->parent()->gameObject()->SetActive(false);
  Frames(1, 0);
  EXPECT_TRUE(mask->gameObject()->activeSelf());
  EXPECT_FALSE(text->gameObject()->activeSelf()) << "the mask is not active in the hierarchy";

  mask->transform()->SetParent(cd->transform(), false);
  Frames(1, 0);
  EXPECT_TRUE(text->gameObject()->activeSelf());
  // No frame runs before the checks below, so it is OnDisable and not Update that hides both.
  cd->set_enabled(false);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(text->gameObject()->activeSelf());
  EXPECT_TRUE(cd->InCoolDown()) << "the state is the clock, not the display";
}

}  // namespace
