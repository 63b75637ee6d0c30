/*
 * Drives the skill page and its detail panel through their button handlers, against small tables
 * written in SetUp and server replies set by the tests. The fixture owns two heroes and opens the
 * page on hero 7. The tests change the account's records directly or press a control, then read
 * back texts, active flags, popups and sent requests. A change made directly to a record needs a
 * Refresh before the rows show it.
 */
#include "hero/screens/skills/SkillEquipSetUIControl.h"

#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "hero/model/CharacterData.h"
#include "hero/model/SkillLevelGroupStaticData.h"
#include "hero/model/SkillTableSource.h"
#include "hero/model/SkillUpgradeStaticData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/skills/SkillInfoUIControl.h"
#include "hero/screens/skills/SkillWidgets.h"
#include "foundation/core/MarkupText.h"
#include "hero/screens/testing/HeroScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using hero_testing::Fill;

// The route that Reply and Refuse answer, and under which sent upgrade requests are looked up.
constexpr const char* kUpgrade = "SkillHandler.SkillUpgrade";

// The shipped skill page on hero 7 (skills S1, S2, S3) beside hero 8 (S8).
// S1 rises to level 10 and rates 1.1 in its level group; S2's second level
// needs hero level 25; S3 has two damage triggers.
class SkillPageTest : public hero_screens_testing::HeroScreensTest {
 protected:
  void SetUp() override {
    HeroScreensTest::SetUp();
    HeroScreens::RegisterTypes();
    // Code that asks SkillTableSource for a skill row gets it from the table filled just below.
    SkillTableSource::Install([](std::string_view id) { return SkillStaticData::GetStaticData(id); });
    ASSERT_TRUE(SkillStaticData::InitStaticData(
        "ID,LevelGroup,SKILL_NAME,SKILL_TIP,HurtRateOnUI,CAST_TIME\n"
        "S1,G11,N_S1,T_S1,1.5,2.5\n"
        "S2,,N_S2,T_S2,1,0\n"
        "S3,,N_S3,{0} then {1} and {2},1,0\n"
        "S8,,N_S8,T_S8,1,0\n",
        true));
    // The rows are deliberately out of index order, 2 before 1, so a reading in file order would
    // swap the description's numbers. The third has no damage rate and must yield no value.
    ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(
        "SKILL_ID,INDEX,DMG_RATE,DMG_CONSTANT\nS3,2,0.5,0\nS3,1,1.2,100\nS3,3,0,50\n", true));
    Fill<SkillLevelGroupStaticData>("Group,Level,Rate\nG11,1,1.1\n");
    std::string upgrade = "Genre,SkillLevel,RoleLevel,CostMoney,mat1,cost1,mat2,cost2,mat3,cost3,SkillValue\n";
    // The fight values run 30, 45 and so on up to 165, by 15 a level. Ten rows make 10 the top
    // level of S1, and each costs 100 money and no material.
    for (int level = 1; level <= 10; ++level)
      upgrade += "S1," + std::to_string(level) + ",1,100,,,,,,," + std::to_string(15 + level * 15) + "\n";
    // S3 has a single row, so it is already at its top at level 1.
    upgrade += "S2,1,1,100,,,,,,,10\nS2,2,25,100,,,,,,,20\nS3,1,1,,,,,,,,0\nS8,1,1,,,,,,,,0\nS8,2,1,,,,,,,,0\n";
    Fill<SkillUpgradeStaticData>(upgrade);
    OwnHero("7");
    OwnHero("8");
    Account().Skills.SkillMap.Set("7", {{"S1", 1}, {"S2", 1}, {"S3", 1}});
    Account().Skills.SkillMap.Set("8", {{"S8", 1}});
    Texts({{"UI_Attribute_ATK_RATE", "of attack"}, {"UI_Skill_Level", "Lv {0}"}});
    page = Make<SkillEquipSetUIControl>(std::string(SkillEquipSetUIControl::Name));
    ASSERT_NE(page, nullptr);
    // Forced, so the page draws whatever hero it held before.
    page->Show("7", true);
  }
  void TearDown() override {
    // The trigger table is static data and would otherwise outlast this test.
    SkillTriggerStaticData::ClearStaticData();
    HeroScreensTest::TearDown();
  }

  // A missing row or text reads as "?", which matches no skill name. An index past the list throws
  // from at() instead of reading outside it.
  std::string RowName(size_t i) const {
    SkillSetupInfoUI* row = page->SkillSetupInfoUIs.at(i).get();
    return row && row->SkillNameText ? row->SkillNameText->text : "?";
  }
  bool RowShown(size_t i) const { return page->SkillSetupInfoUIs.at(i)->gameObject()->activeSelf(); }
  SkillInfoUIControl* Detail() const { return page->SkillInfoUIControl.get(); }
  // Tests the part's own flag and does not look at its parents, so a part can count as shown
  // inside a hidden panel.
  static bool Shows(const engine::Ref<engine::GameObject>& part) { return part && part->activeSelf(); }
  // Gives -1 for a skill that the hero does not have, so that it cannot be mistaken for a real
  // level.
  static int Level(const std::string& hero, const std::string& genre) {
    const SkillData* skill = Account().Skills.GetSkillData(hero, genre);
    return skill ? skill->Level : -1;
  }

  SkillEquipSetUIControl* page = nullptr;
};

TEST_F(SkillPageTest, RowsFollowTheHeroAndNeverKeepAnotherHerosSkill) {
  EXPECT_EQ(RowName(0), "N_S1");
  EXPECT_EQ(RowName(2), "N_S3");
  EXPECT_FALSE(RowShown(3));
  page->OnChangeRole("8");
  EXPECT_EQ(RowName(0), "N_S8");
  EXPECT_FALSE(RowShown(1)) << "hero 8 has one skill";
  // The record itself must be gone, not just the row hidden, because the handlers decide by the
  // record.
  EXPECT_EQ(page->SkillSetupInfoUIs[1]->SkillData(), nullptr);
  // A tap on the hidden row must not open hero 7's skill for hero 8.
  page->OnShowInfoButton(1);
  // The tap may already have created the panel, since that happens before the row is tested.
  // Either no panel or a hidden one is right.
  EXPECT_FALSE(Detail() && Detail()->gameObject()->activeSelf());
  page->OnShowInfoButton(0);
  ASSERT_NE(Detail(), nullptr);
  EXPECT_EQ(Detail()->SkillData()->Genre, "S8");
}

TEST_F(SkillPageTest, ShowOfTheCurrentHeroUnforcedOnlyClosesTheSkillView) {
  page->OnSkillViewButton(0);
  EXPECT_TRUE(page->IsShowSkillView);
  // Writes a marker into the row. A redraw would replace it with the skill's name, so its survival
  // shows that Refresh did not run.
  page->SkillSetupInfoUIs[0]->SkillNameText->text = "left as it was";
  page->Show("7", false);
  EXPECT_FALSE(page->IsShowSkillView);
  EXPECT_EQ(RowName(0), "left as it was") << "not redrawn";
  page->Show("7", true);
  EXPECT_EQ(RowName(0), "N_S1");
}

TEST_F(SkillPageTest, TheSkillViewShowsTheRateAndRestartsOnTheNewHerosFirstSkill) {
  page->OnSkillViewButton(0);
  // The texts are set inside the coroutine, so a frame is run before they are read.
  Frames(1);
  EXPECT_EQ(page->SkillViewSkillName->text, "N_S1");
  EXPECT_EQ(page->SkillViewDmgValue->text, "165% of attack") << "1.5 x 1.1 x 100, cut to a whole number";
  EXPECT_TRUE(page->SkillViewShowList.front()->activeSelf());
  page->OnChangeRole("8");
  Frames(1);
  EXPECT_TRUE(page->IsShowSkillView);
  EXPECT_EQ(page->SkillViewSkillName->text, "N_S8");
  EXPECT_EQ(Detail()->SkillData()->Genre, "S8");
  page->OnCloseSkillView();
  EXPECT_FALSE(page->SkillViewShowList.front()->activeSelf());

  // The last pair shows that a negative casting time is treated as none.
  for (auto [cast, every] : {std::pair{0.0f, 3.0f}, {2.5f, 5.5f}, {-1.0f, 3.0f}})
    EXPECT_FLOAT_EQ(SkillEquipSetUIControl::SkillViewRepeatSeconds(cast), every) << cast;
}

TEST_F(SkillPageTest, TheArrowsWrapAroundTheOwnedHeroes) {
  // Collects the hero reported at each press, to show that one press gives one report.
  std::vector<std::string> told;
  page->onChangeRole = [&](const RoleData& role) { told.push_back(role.StaticID); };
  // Hero 8's element sorts it first.
  page->OnRightArrow();
  // Hero 7 is at index 1 of two, so a step right gives 2 and wraps to 0, which is hero 8. The step
  // left from there gives -1 and wraps back to 1.
  EXPECT_EQ(page->CharacterGenre, "8") << "past the last hero comes the first";
  page->OnLeftArrow();
  EXPECT_EQ(page->CharacterGenre, "7") << "before the first comes the last";
  EXPECT_EQ(told, (std::vector<std::string>{"8", "7"}));
}

TEST_F(SkillPageTest, TheDetailShowsTheLevelOutOfTheTopAndHidesTheUpgradeAtTheTop) {
  // Set straight in the account, so the Refresh that follows is needed before the row passes on
  // level 3.
  Account().Skills.GetSkillData("7", "S1")->Level = 3;
  page->Refresh();
  page->OnShowInfoButton(0);
  ASSERT_NE(Detail(), nullptr);
  EXPECT_TRUE(Detail()->gameObject()->activeSelf());
  EXPECT_EQ(Detail()->LevelText->text, "Lv 3/10");
  EXPECT_TRUE(Shows(Detail()->LevelUpObj));
  EXPECT_FALSE(Shows(Detail()->LevelUpOff));
  // At the top level the upgrade block is hidden and the "off" part shown, the reverse of the
  // checks above.
  Account().Skills.GetSkillData("7", "S1")->Level = 10;
  page->Refresh();
  page->OnShowInfoButton(0);
  EXPECT_EQ(Detail()->LevelText->text, "Lv 10/10");
  EXPECT_FALSE(Shows(Detail()->LevelUpObj));
  EXPECT_TRUE(Shows(Detail()->LevelUpOff));
}

TEST_F(SkillPageTest, TheDescriptionTakesTheDamageOfEachTriggerAndLeavesMissingPlaceholders) {
  CharacterData hero;
  hero.Attr.AttributeStaticData().ATTACK = 1000;
  // At a skill rate of 1 the first trigger gives 1000 x 1.2 + 100 = 1300 and the second 1000 x 0.5
  // = 500. The third is left out although it has a constant of 50.
  const std::vector<int> values = SkillInfoUIControl::DescriptionValues(SkillData{"S3", 1}, hero);
  EXPECT_EQ(values, (std::vector<int>{1300, 500})) << "triggers by index; one without a damage rate counts not";
  // With two values there is nothing for {2}, so it stays as written, while the doubled braces
  // shrink to single ones.
  EXPECT_EQ(SkillInfoUIControl::FillDescription("{0} then {1} and {2} {{x}}", values), "1300 then 500 and {2} {x}");
  EXPECT_EQ(SkillInfoUIControl::FillDescription("{0:D5}", {42}), "00042");
  // Neither a placeholder without a value nor a brace that is not closed may be dropped or cause
  // an error.
  EXPECT_EQ(SkillInfoUIControl::FillDescription("{0} {", {}), "{0} {");
}

TEST_F(SkillPageTest, AnUpgradePopsTheFightValueStepAndRedrawsAtTheNewLevel) {
  RoleData& hero = *Account().GetRoleDataByID("7");
  // With the attributes emptied, the skill part alone makes up the fight value, so the popup
  // starts at exactly 1000.
  hero.Attr = AttributeData();
  hero.SkillFightValue = 1000;
  Reply(kUpgrade, "{}");
  page->OnShowInfoButton(0);
  ASSERT_NE(Detail(), nullptr);
  Detail()->OnLevelUp();
  EXPECT_EQ(Level("7", "S1"), 2);
  EXPECT_EQ(Account().Info->Money, 900);
  EXPECT_EQ(Detail()->LevelText->text, "Lv 2/10");
  EXPECT_TRUE(Detail()->gameObject()->activeSelf());
  // The popup first shows the old value and then moves to the new one, so both are waited for in
  // turn.
  ASSERT_TRUE(Until([&] { return Popups().size() == 1 && Popups()[0]->Number->text == "1000"; }, 1));
  EXPECT_TRUE(Until([&] { return Popups()[0]->Number->text == "1015"; }, 3)) << "1000 - 30 + 45";
  // The effect must still be there after the panel was reopened, whose OnEnable clears this
  // parent.
  EXPECT_EQ(Detail()->LevelUpEffectParent->transform()->childCount(), 1);
}

TEST_F(SkillPageTest, ARefusedUpgradeFloatsItsReasonAndChangesNothing) {
  // The reason contains markup on purpose, to show that it is drawn as plain characters.
  Refuse(kUpgrade, "<b>Busy</b>");
  page->OnShowInfoButton(0);
  Detail()->OnLevelUp();
  EXPECT_EQ(Level("7", "S1"), 1);
  EXPECT_EQ(Account().Info->Money, 1000);
  ASSERT_TRUE(Until([&] { return !Toasts().empty(); }, 1));
  const std::vector<std::string> toasts = Toasts();
  ASSERT_EQ(toasts.size(), 1u);
  // No text is registered for this key, so the key itself, with the server's words in it, is what
  // appears.
  EXPECT_EQ(toasts[0], MarkupText::Plain("UI_Skill_ErrMsg_<b>Busy</b>")) << "the server's text, drawn as text";
  EXPECT_TRUE(Popups().empty());

  // S2's next level needs hero level 25: refused before anything is sent.
  http->sent.clear();
  page->OnShowInfoButton(1);
  EXPECT_TRUE(Shows(Detail()->LimitLvObj));
  Detail()->OnLevelUp();
  EXPECT_TRUE(http->Routes(kUpgrade).empty());
  EXPECT_EQ(Level("7", "S2"), 1);
}

}  // namespace
