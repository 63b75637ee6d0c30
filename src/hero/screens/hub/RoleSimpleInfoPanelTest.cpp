/*
 * Loads the compact panel through the screens fixture, fills a two-row character table and drives
 * SetData as an embedding screen would. The shown cells, the star slots and the recorded clicks
 * are then read back from the widgets. One test walks through an owned hero, a hero not owned and
 * an empty id in that order, and each step relies on the hero left by the one before.
 */
#include "hero/screens/hub/RoleSimpleInfoPanel.h"

#include "engine/core/Transform.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/skills/SkillWidgets.h"
#include "hero/screens/testing/HeroScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hero_testing::Fill;

// The shipped compact panel; hero 7 (owned at class 2, five stars at most)
// starts with its first normal attack and two skills, hero 8 is not owned
// (four stars).
class RoleSimpleInfoPanelTest : public hero_screens_testing::HeroScreensTest {
 protected:
  void SetUp() override {
    HeroScreensTest::SetUp();
    HeroScreens::RegisterTypes();
    // Only N7 of the normal attack chain "N7-N7b" is expected in the list, while both parts of the
    // skill chain "S7-T7" are.
    Fill<CharacterStaticData>(
        "ID,TYPE,Element,ATTRIBUTE_ID,InitialClass,StarLimit,NormalSkills,Skills,CHAR_NAME\n"
        "7,3,11,BASE,1,5,N7-N7b,S7-T7,Seven\n"
        "8,3,12,BASE,1,4,N8,S8,Eight\n");
    OwnHero("7", 2);
    panel = Make<RoleSimpleInfoPanel>("UI/Role/RoleSimpleInfoPanel");
    ASSERT_NE(panel, nullptr);
  }
  std::vector<std::string> ShownSkills() const {
    std::vector<std::string> ids;
    for (engine::Transform* cell : panel->SkillList->ShownCells())
      if (const SimpleSkillIconControl* icon = cell->gameObject()->GetComponent<SimpleSkillIconControl>())
        ids.push_back(icon->SkillID);
    return ids;
  }
  // Counts the star objects that are active, whether lit or not. The expected 5 and 4 match
  // StarLimit, not hero 7's class of 2.
  int StarSlots() const {
    int shown = 0;
    for (const auto& star : panel->IconStarControl_Simple->DisableStarList)
      if (star && star->gameObject()->activeSelf()) ++shown;
    return shown;
  }

  RoleSimpleInfoPanel* panel = nullptr;
};

TEST_F(RoleSimpleInfoPanelTest, ShowsTheHerosStartingSkillsAndStarsOwnedOrNot) {
  std::vector<std::string> clicked;
  const auto onSkill = [&](SimpleSkillIconControl* icon) { clicked.push_back(icon->SkillID); };
  panel->SetData("", onSkill, true);
  EXPECT_EQ(panel->_RoleID, "7") << "the account's first hero";
  EXPECT_EQ(ShownSkills(), (std::vector<std::string>{"N7", "S7", "T7"}));
  EXPECT_EQ(StarSlots(), 5);
  panel->SkillList->ShownCells().front()->gameObject()->GetComponent<SimpleSkillIconControl>()->OnClick();
  EXPECT_EQ(clicked, std::vector<std::string>{"N7"});

  panel->SetData("8", onSkill, true);
  EXPECT_EQ(ShownSkills(), (std::vector<std::string>{"N8", "S8"}));
  EXPECT_EQ(StarSlots(), 4) << "a hero not owned shows its kind's first class";
  // Hero 7 is still the account's only hero, so "8" here shows that the empty id did not fall back
  // to the first owned hero.
  panel->SetData("", onSkill, false);
  EXPECT_EQ(panel->_RoleID, "8") << "an empty id keeps the hero shown";
}

}  // namespace
