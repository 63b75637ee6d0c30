/*
 * Drives the hero list through its public calls and reads the outcome from its widgets, the
 * account copy, the toasts and the recorded requests. Each test opens the list through Open, which
 * leaves it on hero 7, then changes account data or the scripted server answers and calls SetData
 * or a button handler. Data is changed before the call that should react to it. Time moves only
 * when a test steps it, so most checks follow a few frames or a measured step.
 */
#include "hero/screens/hub/RoleSelectUIControl.h"

#include "battle/model/SkillStaticData.h"
#include "engine/core/Transform.h"
#include "hero/screens/HeroScreens.h"
#include "hero/screens/hub/RoleUIControl.h"
#include "hero/screens/skills/SkillWidgets.h"
#include "hero/screens/testing/HeroScreensFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hero_testing::Fill;

// The shipped hero list with hero 7 owned and the leader; hero 8 is not
// owned and summons from 10 fragments.
class RoleSelectUIControlTest : public hero_screens_testing::HeroScreensTest {
 protected:
  void SetUp() override {
    HeroScreensTest::SetUp();
    HeroScreens::RegisterTypes();
    Texts({{"UI_Role_SummonOK", "{0} joins"}, {"UI_Role_TeachMsg", "Learn with {0}?"}});
    // The rows differ where the tests need it. Hero 7 has a collect skill, so it can raise a
    // lesson; hero 8 has fragments but no lesson; hero 9 has neither fragments nor a collect
    // skill, and starts at class 3.
    Fill<CharacterStaticData>(
        "ID,TYPE,Element,ATTRIBUTE_ID,InitialClass,StarLimit,FragmentID,FragmentCount,CollectSkill,NAME\n"
        "7,3,11,BASE,1,5,frag7,10,C7,Seven\n"
        "8,3,12,BASE,2,4,frag8,10,,Eight\n"
        "9,3,12,BASE,3,6,,,,Nine\n");
    OwnHero("7");
    Account().Info->Leader = "7";
  }

  // Runs the caller's callback inside ShowPanel's own, which comes before the list turns to the
  // leader. The result may be null, so callers assert on it; the check here is an EXPECT because a
  // fatal gtest assertion cannot be used in a function that returns a value.
  RoleSelectUIControl* Open(std::function<void(RoleSelectUIControl*)> inCallback = {}) {
    RoleSelectUIControl* shown = nullptr;
    RoleSelectUIControl::ShowPanel([&, inCallback](RoleSelectUIControl* list) {
      shown = list;
      if (inCallback && list) inCallback(list);
    });
    EXPECT_TRUE(Until([&] { return shown != nullptr; }, 2));
    Frames(2);
    return shown;
  }
  static std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->text : "<none>"; }
};

// The callback picks hero 8 while the list is opening, and the leader still wins. The same
// SetData("8") after opening does hold, so the reset belongs to opening and not to SetData.
TEST_F(RoleSelectUIControlTest, OpensOnTheLeaderWhateverTheCallerChose) {
  RoleSelectUIControl* list = Open([](RoleSelectUIControl* l) { l->SetData("8"); });
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->_RoleID, "7");
  EXPECT_EQ(list->RoleSettingUIControl->_NowRoleSelectItemInfo.FriendFightData.Role().StaticID, "7");
  EXPECT_TRUE(Shown(list->LeaderButtonShowHide));
  EXPECT_TRUE(Shown(list->RoleButton));
  list->SetData("8");
  EXPECT_FALSE(Shown(list->LeaderButtonShowHide));
  EXPECT_FALSE(Shown(list->RoleButton)) << "the hub's buttons wait for an owned hero";
  list->SetData("");
  EXPECT_EQ(list->_RoleID, "7") << "the empty id is the leader";
}

TEST_F(RoleSelectUIControlTest, FragmentsCountTowardsTheSummonOrTheNextClassUp) {
  RoleSelectUIControl* list = Open();
  ASSERT_NE(list, nullptr);
  struct Case {
    const char* hero;
    int fragments;
    const char* text;
    bool summon;
  };
  // Hero 8 is tried exactly at its price and one below it. Hero 7 holds 12, more than its summon
  // price of 10, yet offers no summon because it is owned.
  for (const Case& c : {Case{"8", 10, "10/10", true}, Case{"8", 9, "9/10", false},
                        // Hero 7's class 1 row asks 20 for its next class, its summon 10.
                        Case{"7", 12, "12/20", false}}) {
    // Emptied on each pass so that fragments from the case before cannot count towards this one.
    Account().Items.clear();
    Own("f", std::string("frag") + c.hero, c.fragments);
    list->SetData(c.hero);
    EXPECT_EQ(TextOf(list->FragmentCount_Simple), c.text) << c.hero << " " << c.fragments;
    EXPECT_EQ(Shown(list->SummonButton), c.summon) << c.hero << " " << c.fragments;
    EXPECT_EQ(Shown(list->ShowUIOnExistRole), std::string(c.hero) == "7");
  }
  // The loop ends on hero 7 with 12 of 20 fragments, so the level and the bar, filled to 0.6, are
  // read for that case.
  EXPECT_EQ(TextOf(list->Level), "1");
  EXPECT_FLOAT_EQ(list->FragmentCountBar_Simple->fillAmount, 12.0f / 20.0f);
}

// Hero 8 goes first to put a known icon in place, hero 9 must leave it alone, and hero 7 last
// proves that the image can still change.
TEST_F(RoleSelectUIControlTest, ARarityWithoutAnIconKeepsThePreviousOne) {
  RoleSelectUIControl* list = Open();
  ASSERT_NE(list, nullptr);
  list->SetData("8");
  Frames(3);
  const auto ssr = list->RoleQuality->sprite;
  ASSERT_NE(ssr, nullptr);
  EXPECT_EQ(ssr, Sprite("Icon/Item/UI00_Icon_Rare_1SSR"));
  list->SetData("9");
  Frames(3);
  EXPECT_EQ(list->RoleQuality->sprite, ssr) << "initial class 3 has no rarity icon";
  list->SetData("7");
  Frames(3);
  EXPECT_EQ(list->RoleQuality->sprite, Sprite("Icon/Item/UI00_Icon_Rare_2SR"));
}

TEST_F(RoleSelectUIControlTest, APendingLessonIsAskedOnceAndMarkedSeenWhateverTheAnswer) {
  Reply("RoleHandler.SetTeached", R"({"StaticID":"7"})");
  RoleSelectUIControl* list = Open();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(Box(), nullptr) << "opening asks nothing";
  // No frames are stepped between this call and the request count below, so the request is seen
  // while the question is still open.
  list->OnChangeRole(*Account().GetRoleDataByID("7"));
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(BoxText(), "UI_MsgBox_Msg|Learn with Seven?");
  EXPECT_EQ(http->Routes("RoleHandler.SetTeached").size(), 1u) << "sent before the answer";
  Box()->OnNOButtonClick();
  Frames(3);
  EXPECT_EQ(Box(), nullptr);
  EXPECT_TRUE(Account().GetRoleDataByID("7")->Teached);

  list->OnChangeRole(*Account().GetRoleDataByID("7"));
  EXPECT_EQ(Box(), nullptr) << "asked once";
  list->OnChangeRole(RoleData(*CharacterStaticData::GetStaticData("8")));
  EXPECT_EQ(Box(), nullptr) << "a hero not owned has no lesson";
  EXPECT_EQ(http->Routes("RoleHandler.SetTeached").size(), 1u);
}

// Three attempts in a row: refused by the server, one fragment short, then successful. The request
// count stays at 1 through the second, which shows that it stopped before sending.
TEST_F(RoleSelectUIControlTest, AFailedSummonShowsNothingAndASuccessfulOneNamesTheHero) {
  Own("f8", "frag8", 10);
  RoleSelectUIControl* list = Open();
  ASSERT_NE(list, nullptr);
  list->SetData("8");
  Refuse("RoleHandler.SummonRole", "Error Role Exist");
  list->OnSummon();
  Frames(5);
  EXPECT_EQ(http->Routes("RoleHandler.SummonRole").size(), 1u);
  EXPECT_TRUE(Toasts().empty());
  EXPECT_EQ(Account().GetRoleDataByID("8"), nullptr);
  EXPECT_EQ(Items().GetItemByID("frag8")->Count, 10);
  EXPECT_TRUE(Shown(list->SummonButton));

  // The count is changed behind the drawn list and the handler is called directly, so the button's
  // visibility cannot be what blocks the summon.
  Items().GetItemByID("frag8")->Count = 9;
  list->OnSummon();
  Frames(3);
  EXPECT_EQ(http->Routes("RoleHandler.SummonRole").size(), 1u) << "too few fragments send nothing";

  Items().GetItemByID("frag8")->Count = 10;
  http->errors.erase("RoleHandler.SummonRole");
  Reply("RoleHandler.SummonRole", R"({"_id":"r8","StaticID":"8","Class":2,"Level":1})");
  // With login refused as well, the hero found in the account below cannot have come from a fresh
  // login.
  Refuse("AccountHandler.Login", "Down");
  list->OnSummon();
  ASSERT_TRUE(Until([&] { return !Toasts().empty(); }, 3));
  EXPECT_EQ(Toasts(), std::vector<std::string>{"Eight joins"});
  EXPECT_NE(Account().GetRoleDataByID("8"), nullptr);
  EXPECT_FALSE(Shown(list->SummonButton));
  EXPECT_TRUE(Shown(list->RoleButton)) << "redrawn as an owned hero";
}

// The period is ReviewSkillInterval plus the cast time. S0 casts at about 0, 3 and 6 seconds,
// checked at 0.1, 2.9, 3.1 and 6.1; S2 takes 3 + 2 = 5, checked at 0.1, 4.9 and 5.1.
TEST_F(RoleSelectUIControlTest, ASkillPreviewOfNoCastTimeRepeatsEveryThreeSeconds) {
  Fill<SkillStaticData>("ID,CAST_TIME\nS0,0\nS2,2\n");
  RoleSelectUIControl* list = Open();
  ASSERT_NE(list, nullptr);
  // Held by reference, so each check reads the live counter.
  const int& casts = list->_ReviewCastCount;
  SimpleSkillIconControl* icon = list->gameObject()->AddComponent<SimpleSkillIconControl>();
  icon->SkillID = "S0";
  list->OnReviewSkillClick(icon);
  EXPECT_TRUE(Shown(list->CancelReviewSkillMask));
  EXPECT_FALSE(Shown(list->SummonObject));
  EXPECT_FALSE(list->RoleSelectListAnimator->GetBool("IsShow"));
  StepFor(0.1f);
  EXPECT_EQ(casts, 1);
  EXPECT_TRUE(list->_KeepShowSkill);
  StepFor(2.8f);
  EXPECT_EQ(casts, 1);
  StepFor(0.2f);
  EXPECT_EQ(casts, 2);
  StepFor(3.0f);
  EXPECT_EQ(casts, 3);

  list->OnCancelReviewSkill();
  EXPECT_TRUE(list->RoleSelectListAnimator->GetBool("IsShow"));
  EXPECT_FALSE(Shown(list->CancelReviewSkillMask));
  EXPECT_TRUE(Shown(list->SummonObject));
  // Long enough for two more casts of S0 had the loop survived the cancel.
  StepFor(6.0f);
  EXPECT_EQ(casts, 3) << "the loop ended";

  icon->SkillID = "S2";
  list->OnReviewSkillClick(icon);
  StepFor(0.1f);
  // Back to 1 and not 4: a new preview starts its own count.
  EXPECT_EQ(casts, 1);
  StepFor(4.8f);
  EXPECT_EQ(casts, 1) << "three seconds and the cast time";
  StepFor(0.2f);
  EXPECT_EQ(casts, 2);
}

}  // namespace
