/*
 * Tests the hero attribute views, the top-class preview and the picture preview against small
 * tables written in the test itself. A fixture fills those tables and gives the account hero 7;
 * each test then builds panels, feeds them hero IDs and reads back texts, colours and sprites.
 * Steps that go through asynchronous panels or pictures wait some frames before checking. The last
 * test needs no fixture, since it calls static functions only.
 */
#include "hero/model/CharacterData.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "hero/screens/skills/RoleImagePreviewPanel.h"
#include "hero/screens/skills/RoleInfoPanel.h"
#include "hero/screens/skills/RoleInfoUI.h"
#include "hero/screens/skills/RolePreviewPanel.h"
#include "hero/screens/testing/HeroScreensFixture.h"
#include "hero/screens/training/AttrItem.h"
#include "startup/model/LevelEventStaticData.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using hero_testing::Fill;

// A line break at the very end adds no empty line, so a sheet of 25 terminated rows yields exactly
// 25 entries.
std::vector<std::string> Lines(const std::string& inText) {
  std::vector<std::string> lines;
  std::istringstream in(inText);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Hero 7 (owned, first class 1, five stars at most) with class rows up to 5,
// whose fifth carries a passive it never reaches; the account's levels go
// up to 3.
class RoleInfoPanelsTest : public hero_screens_testing::HeroScreensTest {
 protected:
  void SetUp() override {
    HeroScreensTest::SetUp();
    HeroScreens::RegisterTypes();
    // 0.125 and 0.5 are exact in binary, so the percentages expected below carry no rounding
    // error. The attack of the C4 row, 40, is far from that of C1, 1, so reaching class 4 shows in
    // the numbers.
    Fill<AttributeStaticData>(
        "ID,ATTACK,DEFENSE,MAX_HP,CRT_RATE,SKILLUP,MASTER_FIRE\nBASE,100,50,1000,0.125,2,0.5\nLV,10,2,100,,,\n"
        "C1,1,,,,,\nC4,40,,,,,\n");
    // With a limit of five stars the top class is 5 - 1 = 4. Its row holds four stars, not five,
    // which lets a test notice if the preview wrote its five lit stars back into the table.
    Fill<CharacterClassRefrenceStaticData>(
        "ID,Class,LevelGroup,NowStars,FragmentID,FragmentCount,PassiveInfoTitle,PassiveInfo,PassiveAttribute\n"
        "7,0,G,0,frag7,5,,,\n"
        "7,1,G,1,frag7,20,T1,P1,C1\n"
        "7,2,G,2,frag7,40,,,\n"
        "7,3,G,3,frag7,40,,,\n"
        "7,4,G,4,frag7,40,T4,P4,C4\n"
        "7,5,G,5,,,T5,P5,\n"
        "8,1,G,1,frag8,,,,\n");
    // The preview's level comes from these rows; with 3 as the last one it must read "3", although
    // the owned hero is set up differently below.
    Fill<LevelEventStaticData>("Level,RoleLvRestric\n1,4\n2,4\n3,4\n");
    OwnHero("7", 2, 2);
  }
  static std::string RowValue(const std::vector<engine::Ref<AttrItem>>& inList, size_t inIndex) {
    return inIndex < inList.size() && inList[inIndex] && inList[inIndex]->AttrValue_1 ? inList[inIndex]->AttrValue_1->text
                                                                                       : "<none>";
  }
};

TEST_F(RoleInfoPanelsTest, ACritRateOfAnEighthReadsInBothViewsInTheirOwnFormats) {
  RoleData& hero = *Account().GetRoleDataByID("7");
  hero.ResetAttribute(Account());
  RoleUIControl* hub = nullptr;
  RoleUIControl::ShowPanel([&](RoleUIControl* shown) { hub = shown; });
  // The hub arrives through a callback, so the test has to wait for it before using the pointer.
  ASSERT_TRUE(Until([&] { return hub != nullptr; }, 2));
  ASSERT_NE(hub->RoleInfoUI, nullptr);
  RoleInfoUI& view = *hub->RoleInfoUI;
  view.SetData(hero);
  EXPECT_EQ(RowValue(view.AttackList, 1), "12.5%");
  // Index 2 because this view orders its masteries light, dark, fire, water, wind; the sheet below
  // has its own order and shows fire at index 10.
  EXPECT_EQ(RowValue(view.AttackMagicList, 2), "50.0%") << "fire mastery";
  EXPECT_EQ(RowValue(view.DefenceAttackList, 4), "0.0%");
  EXPECT_EQ(view.RoleName->text, hero.Name());

  RoleInfoPanel* sheet = Make<RoleInfoPanel>("UI/Role/RoleInfoPanel");
  ASSERT_NE(sheet, nullptr);
  sheet->SetRoleData(hero);
  const std::vector<std::string> names = Lines(sheet->Attribute->text);
  const std::vector<std::string> values = Lines(sheet->Value->text);
  ASSERT_EQ(names.size(), 25u);
  ASSERT_EQ(values.size(), 25u);
  EXPECT_EQ(names[3], "UI_Attribute_CRT_RATE");
  EXPECT_EQ(values[3], "12.50%");
  EXPECT_EQ(values[10], "50.00%") << "fire mastery, the eleventh line";
  EXPECT_EQ(names[23], "UI_Attribute_SKILLUP");
  // The summed vector joins the skill-up texts of every part it adds.
  EXPECT_EQ(values[23], "+" + Account().GetRoleDataByID("7")->CreateCharacterData(Account())->Attr.AttributeStaticData().SKILLUP);
  // Skill-up is joined text, so the check looks for the base row's 2 inside it and does not demand
  // an exact string.
  EXPECT_NE(values[23].find('2'), std::string::npos);
  EXPECT_EQ(values[0], StringFormat::ToString(hero.Attr.MAX_HP())) << "a whole number";
}

TEST_F(RoleInfoPanelsTest, APreviewShowsTheTopClassAtTheHighestLevelWithoutTouchingTheClassTable) {
  RolePreviewPanel* panel = Make<RolePreviewPanel>("UI/Role/RolePreViewPanel");
  ASSERT_NE(panel, nullptr);
  std::vector<std::string> told;
  // Records each callback by ID, so the later checks cover both which heroes were announced and in
  // what order.
  panel->onChangeRole = [&](const RoleData& role) { told.push_back(role.StaticID); };
  panel->SetData("7");
  RolePreviewUI& view = *panel->RolePreviewUI;
  EXPECT_EQ(view.LevelText->text, "3");
  int lit = 0;
  for (const auto& star : view.IconStarControl->DisableStarList)
    if (star && star->gameObject()->activeSelf()) ++lit;
  EXPECT_EQ(lit, 5) << "five of five stars";
  EXPECT_EQ(CharacterClassRefrenceStaticData::GetStaticData("7", 4)->NowStars, 4) << "the class row keeps its stars";

  // The top class and level of the rows alone, whatever the owned hero has.
  RoleData plain(*CharacterStaticData::GetStaticData("7"));
  // Rebuilds by hand what the preview should compute: top class 4, level 3 and an empty account,
  // so that no gear of the player counts.
  plain.Class = 4;
  plain.Level = 3;
  plain.ResetAttribute(AccountData{});
  EXPECT_EQ(RowValue(view.AttackList, 0), StringFormat::ToString(plain.Attr.ATTACK()));
  // Without this, two attacks of zero would count as agreement.
  EXPECT_NE(plain.Attr.ATTACK(), 0);

  // Passives: class 1 and 4 reached (gold), class 5 beyond the top (grey).
  ASSERT_GE(view.PassiveInfoList.size(), 6u);
  const engine::Color gold = EngineHelper::ColorFormat("FFD44E").value();
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  // Class 0 has a row but no passive text, so its slot stays hidden.
  EXPECT_FALSE(Shown(view.PassiveInfoList[0]));
  EXPECT_EQ(view.PassiveInfoList[1]->AttrValue_1->color, gold);
  EXPECT_EQ(view.PassiveInfoList[4]->AttrValue_1->color, gold);
  EXPECT_EQ(view.PassiveInfoList[5]->AttrValue_1->color, grey);
  EXPECT_EQ(told, std::vector<std::string>{"7"});

  // Hero 8 starts at its top class: the view keeps hero 7; no row, no call.
  panel->SetData("8");
  EXPECT_EQ(view.LevelText->text, "3");
  EXPECT_EQ(view.NameText->text, Account().GetRoleDataByID("7")->Name());
  panel->SetData("404");
  // Hero 8 is announced although the view did not redraw, because the panel only asks for a
  // character row; "404" has none and is not announced.
  EXPECT_EQ(told, (std::vector<std::string>{"7", "8"}));
}

TEST_F(RoleInfoPanelsTest, PreviewArrowsWrapOverTheWholeListAndTheHubTabsFollowOwnership) {
  RoleUIControl* hub = nullptr;
  RoleUIControl::GetPanel([&](RoleUIControl* got) { hub = got; });
  ASSERT_TRUE(Until([&] { return hub != nullptr; }, 2));
  RolePreviewPanel* panel = Make<RolePreviewPanel>("UI/Role/RolePreViewPanel");
  ASSERT_NE(panel, nullptr);
  // The list: 7 (owned), then 8 and 9 (not owned); 10 is switched off.
  panel->SetData("9");
  // Hero 9 is at index 2 of 3; one step right gives 3, which wraps to 0, hero 7.
  panel->ChangeRole(true);
  EXPECT_EQ(panel->_RoleID, "7") << "past the last wraps to the first";
  // ChangeRole reaches the hub through an asynchronous request, so its tabs are checked only after
  // some frames.
  Frames(2);
  EXPECT_TRUE(Shown(hub->TrainingToogle));
  // One step left from index 0 gives -1, which wraps to 2, hero 9. That hero is not owned, so the
  // training tab must be hidden.
  panel->ChangeRole(false);
  EXPECT_EQ(panel->_RoleID, "9") << "before the first wraps to the last";
  Frames(2);
  EXPECT_FALSE(Shown(hub->TrainingToogle));
  panel->ChangeRole(false);
  EXPECT_EQ(panel->_RoleID, "8");
  EXPECT_EQ(panel->_SortRoleDatat.size(), 3u);
}

TEST_F(RoleInfoPanelsTest, APicturePreviewColoursByElementAndLeavesThunderAsItWas) {
  // The two heroes differ in element, 12 against 13, but share one picture path. Element 12 has a
  // colour and a picture in LookOf, 13 has neither.
  Fill<CharacterStaticData>(
      "ID,TYPE,Element,ATTRIBUTE_ID,InitialClass,StarLimit,NAME,FullScreenImage\n"
      "7,3,12,BASE,1,5,Seven,Icon/Item/UI00_IconBox_01BG_01\n"
      "13,3,13,BASE,1,5,Thirteen,Icon/Item/UI00_IconBox_01BG_01\n");
  Texts({{"Seven", "Seven"}, {"Thirteen", "Thirteen"}});
  RoleImagePreviewPanel* panel = Make<RoleImagePreviewPanel>("UI/Role/RoleImagePreViewPanel");
  ASSERT_NE(panel, nullptr);
  panel->SetData("7");
  Frames(3);
  const engine::Color water = RoleImagePreviewPanel::ParseColor("#2890F5FF").value();
  EXPECT_EQ(panel->theRoleFullScreenImageBG->color, water);
  EXPECT_EQ(panel->theRoleElementImage->sprite, Sprite("Icon/Item/ability/UI00_Icon_attr_20"));
  EXPECT_EQ(panel->theRoleName->text, "Seven");

  // Cleared because both heroes use the same picture: only a fresh load for hero 13 can make the
  // sprite non-null again.
  panel->theRoleFullScreenImage->sprite = nullptr;
  panel->SetData("13");
  Frames(3);
  EXPECT_EQ(panel->theRoleName->text, "Thirteen");
  EXPECT_NE(panel->theRoleFullScreenImage->sprite, nullptr);
  // The colour, element picture and colour field must all still be those of hero 7, while name and
  // full-screen picture have moved on.
  EXPECT_EQ(panel->theRoleFullScreenImageBG->color, water);
  EXPECT_EQ(panel->theRoleElementImage->sprite, Sprite("Icon/Item/ability/UI00_Icon_attr_20"));
  EXPECT_EQ(panel->color, water);
}

TEST(RoleImagePreviewPanel, ColourTextsAreAHashAndEightHexDigits) {
  // The pairs 28, 90, f5 and 80 are 40, 144, 245 and 128; the lower-case f also covers the second
  // digit range.
  EXPECT_EQ(RoleImagePreviewPanel::ParseColor("#2890f580"),
            engine::Color(40 / 255.0f, 144 / 255.0f, 245 / 255.0f, 128 / 255.0f));
  // In turn: empty, no hash sign, too short, too long, and the right length with a G that is no
  // hexadecimal digit.
  for (const char* bad : {"", "2890F5FF", "#2890F5", "#2890F5FF0", "#2890F5GF"})
    EXPECT_FALSE(RoleImagePreviewPanel::ParseColor(bad)) << bad;
  // Ties the two functions together: every colour text that LookOf offers for these elements must
  // be one that ParseColor accepts.
  for (int element : {9, 10, 11, 12, 14})
    EXPECT_TRUE(RoleImagePreviewPanel::ParseColor(RoleImagePreviewPanel::LookOf(element).Color)) << element;
  EXPECT_TRUE(RoleImagePreviewPanel::LookOf(13).Color.empty());
}

}  // namespace
