/*
 * Runs the training panel and its views against a test account, static tables and a scripted
 * server. The usual path is to own items and a hero, open the panel, choose a view, queue a reply
 * or refusal, press OK and wait for the panel to return to the ability view. The tests then
 * compare what was sent, what the account holds and what the player sees. Views read account,
 * money and switches when they are given data, so tests that change these afterwards call SetData
 * again. A few tests call the level-up calculations directly, without a panel.
 */
#include "hero/screens/training/RoleTrainingPanel.h"

#include "app/MiscSetting.h"
#include "engine/core/Transform.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/MessageBoxControl.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/UIServices.h"
#include "hero/model/CharacterFateStaticData.h"
#include "hero/screens/testing/HeroScreensFixture.h"
#include "hero/screens/training/AttrItem.h"
#include "hero/screens/training/RoleTrainingUI_Ability.h"
#include "hero/screens/training/RoleTrainingUI_ClassUp.h"
#include "hero/screens/training/RoleTrainingUI_Fate.h"
#include "hero/screens/training/RoleTrainingUI_LevelUp.h"
#include "items/screens/inventory/ItemGridListUIControl.h"
#include "items/screens/inventory/ItemIconControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using hero_testing::Fill;
using Mode = RoleTrainingPanel::NowMode;

// The shipped training panel on the main canvas, on hero 7.
class RoleTrainingTest : public hero_screens_testing::HeroScreensTest {
 protected:
  // The hero is added to the account before SetData, which looks it up by id. The default
  // arguments give a hero of class 1 at level 1 with no experience.
  void Open(int heroClass = 1, int level = 1, int exp = 0) {
    OwnHero("7", heroClass, level, exp);
    panel = Make<RoleTrainingPanel>("UI/Role/RoleTrainingPanel");
    ASSERT_NE(panel, nullptr);
    panel->SetData("7");
  }
  RoleTrainingUI_LevelUp* LevelUp() {
    panel->OnLevelUp();
    return panel->RoleTrainingUI_LevelUp.get();
  }
  // The grid's icon that draws the owned item of that unique id.
  ItemIconControl* Icon(const std::string& uid) {
    // Two frames pass first so that the grid can put up its icons.
    Frames(2);
    for (ItemIconControl* icon :
         panel->RoleTrainingUI_LevelUp->ItemGridListUIControl->gameObject()->GetComponentsInChildren<ItemIconControl>(false))
      if (icon->ItemData() && icon->ItemData()->UID() == uid) return icon;
    ADD_FAILURE() << "no icon of " << uid;
    return nullptr;
  }
  // The choice map drops items at 0, so a missing id reads as none chosen.
  static int Chosen(const RoleTrainingUI_LevelUp& view, const std::string& uid) {
    const int32_t* count = view._MaterialItemMap.Find(uid);
    return count ? *count : 0;
  }
  static std::vector<const ItemData*> Stacks(std::initializer_list<const ItemData*> items) { return items; }

  RoleTrainingPanel* panel = nullptr;
};

// Calls ChooseMaterials directly with hand-made stacks. The small item is passed first, so taking
// x100 alone shows that the order comes from the experience an item gives and not from the list.
TEST_F(RoleTrainingTest, OneKeyTakesTheRichestItemsFirstAndOneUnitPastAnExactCover) {
  // Level 3 with 400 of the 600 that leave level 3 (the cap, 4, minus one):
  // 200 are missing.
  RoleData& hero = OwnHero("7", 1, 3, 400);
  const ItemData& big = Own("x100", "exp100", 5);
  const ItemData& small = Own("x50", "exp50", 4);
  std::optional<InsertionOrderedMap<int32_t>> chosen =
      RoleTrainingUI_LevelUp::ChooseMaterials(hero, Stacks({&small, &big}), Account().NowLevel());
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->size(), 1u);
  EXPECT_EQ(*chosen->Find("x100"), 3) << "two units meet the need exactly, so one more is taken";

  // From level 1 with no experience the whole 600 is missing. Five x100 and one y50 give 550, so
  // everything is taken.
  hero.Level = 1;
  hero.Exp = 0;
  const ItemData& one = Own("y50", "exp50", 1);
  chosen = RoleTrainingUI_LevelUp::ChooseMaterials(hero, Stacks({&one, &big}), Account().NowLevel());
  ASSERT_TRUE(chosen);
  EXPECT_EQ(*chosen->Find("x100"), 5) << "too little to cover: every owned unit";
  EXPECT_EQ(*chosen->Find("y50"), 1);

  hero.Level = 4;
  // At the cap the result is no choice at all, which differs from an empty one.
  EXPECT_FALSE(RoleTrainingUI_LevelUp::ChooseMaterials(hero, Stacks({&big}), Account().NowLevel()))
      << "the account caps heroes at 4, below the group's 5";
}

TEST_F(RoleTrainingTest, TheProgressIsNeverADivisionByZero) {
  // Levels 1 and 2 both end at 100, so level 2 spans 100 - 100 = 0 and a plain ratio would divide
  // by zero.
  Fill<CharacterLevelRefrenceStaticData>("Group,Level,Exp\nG,1,100\nG,2,100\nG,3,0\n");
  RoleData& hero = OwnHero("7", 1, 2, 100);
  EXPECT_EQ(RoleTrainingUI_LevelUp::ExpProgress(hero, true), 0.0f) << "a level that spans nothing";
  hero.Level = 3;
  EXPECT_EQ(RoleTrainingUI_LevelUp::ExpProgress(hero, true), 0.0f) << "a level row with Exp 0";
  // Level 2 now runs from 100 to 300. At 50 the progress is (50 - 100) / 200 = -0.25, and at 250
  // it is 150 / 200 = 0.75.
  Fill<CharacterLevelRefrenceStaticData>("Group,Level,Exp\nG,1,100\nG,2,300\n");
  hero.Level = 2;
  hero.Exp = 50;
  // The level table has just been filled anew, so the hero's table rows are reset before the next
  // reading.
  hero.ResetStaticData();
  EXPECT_EQ(RoleTrainingUI_LevelUp::ExpProgress(hero, true), 0.0f) << "clamped at 0";
  EXPECT_FLOAT_EQ(RoleTrainingUI_LevelUp::ExpProgress(hero, false), -0.25f) << "the ability view does not clamp";
  hero.Exp = 250;
  EXPECT_FLOAT_EQ(RoleTrainingUI_LevelUp::ExpProgress(hero, true), 0.75f);
}

// Follows the preview through a series of taps from level 3 with 400 experience. The cap is level
// 4, reached at 600, so the two x50 and the first x100 fit and the next x100 does not.
TEST_F(RoleTrainingTest, TapsStopAtTheStackAndAtTheCapWhileTheMinusStillWorks) {
  Own("x100", "exp100", 5);
  Own("x50", "exp50", 2);
  Open(1, 3, 400);
  RoleTrainingUI_LevelUp* view = LevelUp();
  ASSERT_TRUE(Shown(view));
  EXPECT_FALSE(Shown(panel->RoleTrainingUI_Ability));
  ASSERT_EQ(view->_AllExpItems.size(), 2u);
  EXPECT_EQ(view->_AllExpItems.front().UID(), "x50") << "the grid shows the lower colour first";

  ItemIconControl* small = Icon("x50");
  ItemIconControl* big = Icon("x100");
  ASSERT_TRUE(small && big);
  // Three taps on a stack of two: the third must change nothing.
  for (int i = 0; i < 3; ++i) view->OnMaterialClick(small);
  EXPECT_EQ(Chosen(*view, "x50"), 2) << "never more than the stack";
  EXPECT_EQ(small->Count->text, "2/2");
  EXPECT_TRUE(Shown(small->CutBackButton));
  EXPECT_EQ(view->LevelText_Next->text, "3") << "400 + 100 stays below the 600 of level 3";

  // 400 + 2 * 50 + 100 = 600, which is exactly where level 4 begins.
  view->OnMaterialClick(big);
  EXPECT_EQ(view->LevelText_Next->text, "4");
  view->OnMaterialClick(big);
  EXPECT_EQ(Chosen(*view, "x100"), 1) << "the preview is at the cap";
  // Taking one x50 back leaves 550, so the preview drops to level 3 again.
  view->OnMaterialCutBack(small);
  EXPECT_EQ(Chosen(*view, "x50"), 1) << "the minus works at the cap";
  EXPECT_EQ(small->Count->text, "1/2");
  EXPECT_EQ(view->LevelText_Next->text, "3");
  view->OnMaterialCutBack(small);
  EXPECT_FALSE(view->_MaterialItemMap.Contains("x50")) << "an item at 0 leaves the choice";
  EXPECT_EQ(small->Count->text, "0/2");
  EXPECT_FALSE(Shown(small->CutBackButton));
  // A minus on an item that is no longer chosen does nothing; the one entry left is x100.
  view->OnMaterialCutBack(small);
  EXPECT_EQ(view->_MaterialItemMap.size(), 1u);

  // One x50 is chosen by hand again so that one-key has something to discard. It then counts from
  // the hero's real 400, not from the preview: two x100 meet the need of 200 exactly and a third
  // is added.
  view->OnMaterialClick(small);
  view->OneKeyMaterial();
  EXPECT_FALSE(view->_MaterialItemMap.Contains("x50")) << "one-key drops the manual choice";
  EXPECT_EQ(Chosen(*view, "x100"), 3);
  EXPECT_FALSE(Shown(small->CutBackButton));
  EXPECT_TRUE(Shown(big->CutBackButton));
  EXPECT_EQ(big->Count->text, "3/5");
}

// Three x100 on top of 400 make the 700 of the reply. The reply is queued before OK, because the
// request goes out from there.
TEST_F(RoleTrainingTest, ALevelUpSendsTheChoiceAndTheReplyRedrawsWithItsPopup) {
  Own("x100", "exp100", 5);
  Open(1, 3, 400);
  RoleTrainingUI_LevelUp* view = LevelUp();
  view->OneKeyMaterial();
  Reply("RoleHandler.AddExp", R"({"_id":"r7","StaticID":"7","Class":1,"Level":4,"Exp":700})");
  view->OK();
  view->_MaterialItemMap.clear();  // the view's own choice may change; what was sent is spent
  // The answer arrives over several frames, so the test waits for both the view change and the
  // popup before reading anything.
  ASSERT_TRUE(Until([&] { return panel->_NowMode == Mode::Ability && !Popups().empty(); }, 2));
  const std::optional<boost::json::object> sent = http->Last("RoleHandler.AddExp");
  ASSERT_TRUE(sent);
  // The map sent is keyed by the item's unique id and holds the number of units.
  EXPECT_EQ(boost::json::serialize(*sent), R"({"RoleID":"7","MaterialMap":{"x100":3}})");
  // The reply lists no items: the client itself takes the three units sent off the stack of five.
  EXPECT_EQ(Items().GetItemByUID("x100")->Count, 2);
  EXPECT_EQ(Account().GetRoleDataByID("7")->Level, 4);
  EXPECT_EQ(Popups().size(), 1u);
  const std::vector<std::string> toasts = FastToasts();
  EXPECT_EQ(toasts.size(), 3u) << "one toast per attribute the level row gained";
  EXPECT_TRUE(Shown(panel->RoleTrainingUI_Ability));
}

// A refused level-up, and one whose answer names no hero, return to the
// ability view and say that the server could not complete it.
TEST_F(RoleTrainingTest, AFailedLevelUpReturnsToTheAbilityViewAndSaysSo) {
  Own("x100", "exp100", 5);
  Open(1, 3, 400);
  RoleTrainingUI_LevelUp* view = LevelUp();
  view->OK();
  EXPECT_TRUE(http->Routes("RoleHandler.AddExp").empty()) << "nothing chosen, nothing sent";
  // Both failures must look the same to the player. The panel falls back to the ability view after
  // each, so every round reopens the level-up view and chooses again.
  for (bool refused : {true, false}) {
    SCOPED_TRACE(refused ? "refused" : "no hero in the answer");
    panel->OnLevelUp();
    view->OneKeyMaterial();
    if (refused)
      Refuse("RoleHandler.AddExp", "E0001");
    else
      Reply("RoleHandler.AddExp", R"({"Level":4})");
    view->OK();
    ASSERT_TRUE(Until([&] { return panel->_NowMode == Mode::Ability; }, 2));
    Frames(5);
    EXPECT_THAT(OpenBoxTexts(), ::testing::ElementsAre(TextSource::Get("UI_MsgBox_NetError")));
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(FastToasts().empty());
    // No units are spent on failure, which also gives the second round the same five to start
    // from.
    EXPECT_EQ(Items().GetItemByUID("x100")->Count, 5);
    EXPECT_FALSE(ConnectionUI::IsShow());
    // The box of this round has to go, or the next round would find two where exactly one is
    // expected.
    MessageBoxControl::DestroyAllBox();
    Frames(1);
  }
}

// The hero is class 1 and the class-up leads to class 2. The index in PassiveInfoList is the
// class: row 1 is reached, row 2 is next and row 3 lies beyond.
TEST_F(RoleTrainingTest, TheClassUpViewColoursTheNextPassiveAndHighlightsIt) {
  Own("f7", "frag7", 30);
  Open(1);
  panel->OnClassUp();
  RoleTrainingUI_ClassUp* view = panel->RoleTrainingUI_ClassUp.get();
  ASSERT_TRUE(Shown(view));
  // The expected colours are read from the view's own CustomColor list, so the test follows the
  // shipped palette and checks just which entry each row uses.
  const std::vector<engine::Color>& colours = view->GetComponent<CustomColor>()->ColorList;
  ASSERT_GE(colours.size(), 3u);
  const auto& rows = view->PassiveInfoList;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_FALSE(Shown(rows[0])) << "class 0 has no passive text";
  EXPECT_EQ(rows[1]->AttrValue_1->color, colours[2]) << "reached";
  EXPECT_EQ(rows[2]->AttrValue_1->color, colours[1]) << "the class this class-up reaches";
  EXPECT_EQ(rows[3]->AttrValue_1->color, colours[0]) << "beyond it";
  EXPECT_EQ(rows[2]->AttrValue_1->text, "P2");
  ASSERT_TRUE(Shown(view->FlashObject));
  // The highlight is moved under the row of the next class, as its first child.
  EXPECT_EQ(view->FlashObject->transform()->parent(), rows[2]->transform());
  EXPECT_EQ(view->FlashObject->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(view->FragmentCount->text, "30/20");
  EXPECT_EQ(view->CostMoneyText->color, (engine::Color{1, 1, 1, 1}));
  // Money is compared with the cost when the view is filled, so the new amount needs another
  // SetData to turn the text red.
  Account().Info->Money = 50;
  view->SetData("7");
  EXPECT_EQ(view->CostMoneyText->color, (engine::Color{1, 0, 0, 1})) << "short of money";
}

// The reply repeats class 1, the class the hero already has, and the popup must still appear.
// Fragments and money are settled differently: the client takes 20 off the stack of 30 itself,
// while the money becomes the NowMoney of the reply.
TEST_F(RoleTrainingTest, AClassUpShowsItsPopupEvenWhenTheValueStays) {
  Own("f7", "frag7", 30);
  Open(1);
  panel->OnClassUp();
  Reply("RoleHandler.AddClass", R"({"AllRole":[{"_id":"r7","StaticID":"7","Class":1,"Level":1}],"NowMoney":900})");
  panel->RoleTrainingUI_ClassUp->OK();
  ASSERT_TRUE(Until([&] { return !Popups().empty(); }, 2));
  const std::optional<boost::json::object> sent = http->Last("RoleHandler.AddClass");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->at("ItemUID").as_string(), "f7");
  EXPECT_EQ(Items().GetItemByUID("f7")->Count, 10);
  EXPECT_EQ(Account().Info->Money, 900);
  EXPECT_EQ(panel->_NowMode, Mode::Ability);
  const std::vector<std::string> toasts = FastToasts();
  ASSERT_FALSE(toasts.empty());
  // The passive's message comes after the other toasts, hence the check on the last one.
  EXPECT_EQ(toasts.back(), "UI_RoleUI_UpgradeInfo") << "the new class row's passive is told";
}

// Goes through the checks in turn, raising the account just enough to reach the next. 19 fragments
// are one short of the 20 needed; with 20 the money check stops it; with money enough the request
// goes out and the server refuses.
TEST_F(RoleTrainingTest, AClassUpIsRefusedBeforeSendingWhenShortOfFragmentsOrMoney) {
  Own("f7", "frag7", 19);
  Open(1);
  panel->OnClassUp();
  panel->RoleTrainingUI_ClassUp->OK();
  EXPECT_EQ(BoxText(), "UI_MsgBox_Msg|UI_Skill_ErrMsg_MaterialError");
  Items().GetItemByUID("f7")->Count = 20;
  Account().Info->Money = 99;
  panel->RoleTrainingUI_ClassUp->OK();
  EXPECT_EQ(BoxText(), "UI_MsgBox_Confirm|UI_MsgBox_MoneyNotEnoughConfirmBuy");
  // Both refusals so far were made by the client, so the route must still be unused.
  EXPECT_TRUE(http->Routes("RoleHandler.AddClass").empty());

  // What the server refuses after the checks is said too.
  MessageBoxControl::DestroyAllBox();
  Frames(1);
  Account().Info->Money = 1000;
  Refuse("RoleHandler.AddClass", "Version Disable");
  panel->RoleTrainingUI_ClassUp->OK();
  ASSERT_TRUE(Until([&] { return panel->_NowMode == Mode::Ability; }, 2));
  EXPECT_EQ(BoxText(), "UI_MsgBox_Msg|UI_MsgBox_NetError");
  // A refusal by the server leaves the fragments unspent.
  EXPECT_EQ(Items().GetItemByUID("f7")->Count, 20);
}

// Hero 8 needs no fragments for its next class. The stack g is owned so that a request naming some
// stack, or a spend from it, would show up.
TEST_F(RoleTrainingTest, AClassNeedingNoFragmentsSendsNoStackAndSpendsNothing) {
  OwnHero("8");
  Own("g", "gold", 3);
  // The panel is made by hand because Open would add hero 7 and show that one.
  panel = Make<RoleTrainingPanel>("UI/Role/RoleTrainingPanel");
  panel->SetData("8");
  panel->OnClassUp();
  Reply("RoleHandler.AddClass", R"({"AllRole":[{"_id":"r8","StaticID":"8","Class":2,"Level":1}],"NowMoney":900})");
  panel->RoleTrainingUI_ClassUp->OK();
  ASSERT_TRUE(Until([&] { return Account().GetRoleDataByID("8")->Class == 2; }, 2));
  // With no stack to spend the id is still sent, as an empty string.
  EXPECT_EQ(http->Last("RoleHandler.AddClass")->at("ItemUID").as_string(), "");
  EXPECT_EQ(Items().GetItemByUID("g")->Count, 3);
}

// Two separate conditions show the break button: switch 1000, or a hero at the top class, which is
// 3 here. Each is tried without the other.
TEST_F(RoleTrainingTest, BreakButtonsFollowTheSwitchOrTheMaxClass) {
  Open(1);
  RoleTrainingUI_Ability* view = panel->RoleTrainingUI_Ability.get();
  EXPECT_FALSE(Shown(view->BreakButton)) << "switch 1000 off";
  EXPECT_FALSE(Shown(view->MultipleBreakButton));
  SetSwitches({1000});
  view->SetData("7");
  EXPECT_TRUE(Shown(view->BreakButton));
  EXPECT_TRUE(Shown(view->MultipleBreakButton));
  // The switch goes off again so that the class alone accounts for the button.
  SetSwitches({});
  OwnHero("7", 3);
  view->SetData("7");
  EXPECT_TRUE(Shown(view->BreakButton)) << "at the max class the fragments can always be broken";
  EXPECT_FALSE(Shown(view->SummonButton));
}

// A class 2 hero needs 40 fragments and owns 20. The single x50 is what makes the level-up
// reminder show.
TEST_F(RoleTrainingTest, TheAbilityViewColoursPassivesAndShowsTheButtons) {
  Own("f7", "frag7", 20);
  Own("x50", "exp50", 1);
  Open(2);
  RoleTrainingUI_Ability* view = panel->RoleTrainingUI_Ability.get();
  ASSERT_TRUE(Shown(view));
  EXPECT_EQ(view->FragmentCountText->text, "20/40");
  EXPECT_FALSE(Shown(view->SummonButton)) << "40 are needed";
  EXPECT_TRUE(Shown(view->AddExpRemind));
  const engine::Color gold = *EngineHelper::ColorFormat("FFD44E");
  EXPECT_EQ(view->PassiveInfoList[1]->AttrValue_1->color, gold);
  EXPECT_EQ(view->PassiveInfoList[2]->AttrValue_1->color, gold) << "its own class counts as reached";
  EXPECT_EQ(view->PassiveInfoList[3]->AttrValue_1->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(view->DefenceList[2]->AttrName->text, "UI_Attribute_CRT_Resist_Rate");
  // Exactly 40 of 40 is enough.
  Items().GetItemByUID("f7")->Count = 40;
  view->SetData("7");
  EXPECT_TRUE(Shown(view->SummonButton));
}

TEST_F(RoleTrainingTest, TheArrowsWrapAroundTheOwnedHeroes) {
  Open(1);
  // Hero 8 joins after the panel has opened, so the arrows must read the owned heroes again.
  OwnHero("8");
  std::vector<std::string> told;
  // The listener is set after Open, so the SetData made there is not in the list.
  panel->onChangeRole = [&](const RoleData& hero) { told.push_back(hero.StaticID); };
  // 8 (element 12) sorts before 7 (element 11): 7 is the last.
  panel->ChangeRole(true);
  // From 8, the first, a step left wraps to 7, and the next step left goes back to 8.
  panel->ChangeRole(false);
  panel->ChangeRole(false);
  EXPECT_EQ(told, (std::vector<std::string>{"8", "7", "8"})) << "last to first, first to last, then back";
}

// The four fates cover four kinds of partner: 10 is switched off, 8 asks for class 0, 9 asks for
// class 2 and 404 has no character row. They are listed out of order so that the sorting shows.
TEST_F(RoleTrainingTest, AFateWhosePartnerNeedsNoClassIsFulfilledOnceOwned) {
  Fill<CharacterFateStaticData>(
      "ID,RoleID,PartnerID,PartnerClass,Name,Description\n"
      "1,7,10,0,F_OFF,\n"
      "2,7,8,0,F_ZERO,\n"
      "3,7,9,2,F_TWO,\n"
      "4,7,404,0,F_NONE,\n");
  Picture("UI/Stars/On");
  Picture("UI/Stars/Off");
  // The pictures and the star setting have to be in place before the icon is fetched; lit is then
  // the sprite that marks a lit star below.
  MiscSetting::Instance().Stars = {"UI/Stars/On", "UI/Stars/Off"};
  const auto lit = UIServices::Current().GetStarIcon(true);
  ASSERT_TRUE(lit);
  Open(1);
  panel->OnToogle_Fate(true);
  RoleTrainingUI_Fate* view = panel->RoleTrainingUI_Fate.get();
  ASSERT_TRUE(Shown(view));
  std::vector<std::string> order;
  for (const CharacterFateStaticData* fate : view->_CharacterFateStaticDataList) order.push_back(fate->Name);
  EXPECT_EQ(order, (std::vector<std::string>{"F_ZERO", "F_TWO", "F_OFF"}))
      << "available partners first; a partner without a row is left out";

  // A separate row is made and fed by hand, so that the same fate can be drawn again after the
  // account changes.
  RoleFateItem* row = Make<RoleFateItem>("UI/Role/RoleFateItem");
  ASSERT_NE(row, nullptr);
  row->SetData(*view->_CharacterFateStaticDataList[0]);
  EXPECT_TRUE(Shown(row->LockObject)) << "partner not owned";
  // Owning the partner does not reach a row already drawn, so SetData follows with the same fate.
  OwnHero("8");
  row->SetData(*view->_CharacterFateStaticDataList[0]);
  EXPECT_FALSE(Shown(row->LockObject));
  EXPECT_FALSE(Shown(row->InvisibleObject));
  // Writes the visible stars as text, * for lit and o for unlit, and leaves hidden ones out, so
  // one comparison checks both how many show and how many are lit.
  std::string stars;
  for (const auto& star : row->IconStarControl->DisableStarList)
    if (Shown(star)) stars += star->overrideSprite == lit ? '*' : 'o';
  EXPECT_EQ(stars, "*ooo") << "PartnerClass 0 lights one star of the partner's four";

  // Hero 9 is owned at class 1 while the fate asks for 2, so owning the partner is not enough
  // here.
  OwnHero("9", 1);
  row->SetData(*view->_CharacterFateStaticDataList[1]);
  EXPECT_TRUE(Shown(row->LockObject)) << "partner below the class";
  row->SetData(*view->_CharacterFateStaticDataList[2]);
  EXPECT_TRUE(Shown(row->InvisibleObject)) << "a partner switched off";
}

}  // namespace
