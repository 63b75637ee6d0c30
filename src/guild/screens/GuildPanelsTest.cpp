/*
 * Builds guild widgets in code, feeds them guild records and static tables, then reads back label
 * texts, active flags, message boxes and the requests the fixture recorded. Fixture tests start
 * from the same signed-in account; a test changes a copy of its guild when the view is handed a
 * record, and the account's own record when the code reads it from there. Windows whose opening
 * does work are made inactive, given their widgets and prepared answers, and only then activated.
 * Static tables and the wall clock outlive a test, so the fixture resets them afterwards.
 */
#include "guild/model/GuildActivityQuestSkillStaticData.h"
#include "guild/model/GuildStaticData.h"
#include "guild/screens/GuildActivitySkillUIPanel.h"
#include "guild/screens/GuildDataUIControl.h"
#include "guild/screens/GuildIconSelectPanel.h"
#include "guild/screens/GuildJoinRequestPanel.h"
#include "guild/screens/GuildScreens.h"
#include "guild/screens/GuildShopPanel.h"
#include "guild/screens/GuildSkillViews.h"
#include "hero/screens/training/AttrItem.h"

#include "engine/platform/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/WallClock.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TimeHelper.h"
#include "hero/model/AttributeGroupStaticData.h"
#include "hero/model/CharacterStaticData.h"
#include "store/model/ShopResetStaticData.h"
#include "store/testing/StoreFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Box = std::pair<std::string, std::string>;
using ::testing::ElementsAre;

// Encodes a real one-pixel picture, so the image loader has bytes it can decode without a picture
// file kept beside the tests.
std::string Png() {
  auto bytes = engine::Texture2D(1, 1).EncodeToPNG();
  return std::string(bytes.begin(), bytes.end());
}

// The store fixture's signed-in lobby with the guild's views registered and
// the account in guild "g1" of level 3 led by someone else.
class GuildPanels : public store_testing::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    GuildScreens::RegisterTypes();
    // A row's Cost is the price of leaving that level: level 3 asks 600 points, and level 4, the
    // last row, has nowhere further to go. The level-up cases below depend on these numbers.
    ASSERT_TRUE(Guild::GuildStaticData::InitStaticData("Level,Cost,SkillCost\n1,100,0\n2,300,50\n3,600,120\n4,0,250\n", true));
    Guild::GuildData guild;
    guild._id = "g1";
    guild.GuildName = "Lions";
    // The signed-in account is "acc-1", so with this leader it counts as a plain member until a
    // test gives it a rank.
    guild.Leader = "L";
    guild.Level = 3;
    // More than the 600 points that level 3 asks for, so a refusal in a test that keeps this value
    // has another cause than missing points.
    guild.Point = 1000;
    guild.Icon = "SignLion-FrameGold-BGBlue";
    account().Guild = guild;
  }
  // Clears every table a test here may have loaded, whether or not this one did, and gives the
  // clock back before the base fixture is taken down. A table or fixed time left behind would leak
  // into the next test.
  void TearDown() override {
    Guild::GuildStaticData::ClearStaticData();
    GuildActivityQuestSkillStaticData::ClearStaticData();
    GuildActivityQuestSkillLevelStaticData::ClearStaticData();
    AttributeGroupStaticData::ClearStaticData();
    ShopResetStaticData::ClearStaticData();
    engine::WallClock::UseSystemClock();
    StoreTest::TearDown();
  }
  template <class T>
  T* Widget(engine::GameObject* inParent, const std::string& inName) {
    return Child(inParent, inName)->AddComponent<T>();
  }

  // A guild view with every widget.
  GuildDataUIControl* View() {
    // Stays inactive until its widget fields are set, so that nothing run on activation meets a
    // half-wired view.
    engine::GameObject* root = Child(mainCanvas->gameObject(), "GuildData", false);
    auto* view = root->AddComponent<GuildDataUIControl>();
    view->Name = Widget<engine::Text>(root, "Name");
    view->GuildIcon = Widget<engine::Image>(root, "Icon");
    view->GuildIcon_Frame = Widget<engine::Image>(root, "Frame");
    view->GuildIcon_Color = Widget<engine::Image>(root, "BG");
    view->DescritionInput = Widget<engine::InputField>(root, "DescInput");
    view->AnnounceInput = Widget<engine::InputField>(root, "AnnounceInput");
    view->ChangeAnnounceButton = Child(root, "Announce");
    view->ChangeIconButton = Child(root, "ChangeIcon");
    view->LevelUPButton = Child(root, "LevelUp");
    root->SetActive(true);
    return view;
  }
};

TEST_F(GuildPanels, TheGuildViewLoadsEachEmblemPartAndKeepsWhatATextLacks) {
  // The files must exist before the view is given a guild, because each emblem part is looked up
  // by its own name as a separate picture.
  for (const char* name : {"SignLion", "FrameGold", "BGBlue"}) WriteContent(std::string("Icon/Guild/") + name + ".png", Png());
  GuildDataUIControl* view = View();
  // Turns a missing sprite into "-", so one comparison covers both the parts that loaded and those
  // that must stay empty.
  auto named = [](const engine::Ref<engine::Image>& image) { return image->sprite ? image->sprite->name : "-"; };
  struct Case {
    const char* emblem;
    std::vector<std::string> shown;  // sign, frame, background afterwards
  };
  // The emblem text is split at the dashes into sign, frame and background. A lone "SignLion"
  // fills just the first image, an empty text fills none, and "../x" names no emblem picture, so
  // all three images stay empty.
  for (const Case& c : {Case{"SignLion-FrameGold-BGBlue", {"SignLion", "FrameGold", "BGBlue"}},
                        Case{"SignLion", {"SignLion", "-", "-"}}, Case{"", {"-", "-", "-"}},
                        Case{"../x", {"-", "-", "-"}}}) {
    // The same view serves each case, so a sprite left from the case before would pass for one
    // loaded now.
    for (engine::Image* image : {view->GuildIcon.get(), view->GuildIcon_Frame.get(), view->GuildIcon_Color.get()})
      image->sprite.reset();
    Guild::GuildData guild = *account().Guild;
    guild.Icon = c.emblem;
    view->SetGuildData(&guild);
    // Gives the picture loads some frames to finish; reading the sprites straight after
    // SetGuildData could find them still empty.
    rt().RunFrames(6);
    EXPECT_THAT((std::vector<std::string>{named(view->GuildIcon), named(view->GuildIcon_Frame), named(view->GuildIcon_Color)}),
                ::testing::ElementsAreArray(c.shown))
        << "'" << c.emblem << "'";
  }
}

// Players write a guild's name, description, notice and leader's name: the
// labels show their tags as written, and the fields keep the text to edit.
TEST_F(GuildPanels, PlayersGuildTextShowsItsMarkupAsWritten) {
  GuildDataUIControl* view = View();
  // These two labels are not part of View(), and must be set before SetGuildData, which writes the
  // texts.
  view->Descrition = Widget<engine::Text>(view->gameObject(), "Desc");
  view->LeaderName = Widget<engine::Text>(view->gameObject(), "Leader");
  Guild::GuildData guild = *account().Guild;
  guild.GuildName = "<color=red>Lions</color>";
  guild.Description = "<size=200>we roar";
  guild.LeaderName = "<b>Leo</b>";
  guild.Announce = "<color=red>meet at 8";
  view->SetGuildData(&guild);
  struct Label {
    const char* name;
    std::string shown;
    std::string written;
  };
  for (const Label& label : {Label{"name", view->Name->text, guild.GuildName},
                             Label{"description", view->Descrition->text, guild.Description},
                             Label{"leader", view->LeaderName->text, guild.LeaderName}}) {
    // Comparing with Plain alone would also pass if Plain handed its input back unchanged. The
    // next check rules that out: the first six characters as typed, such as "<color" or "<size=",
    // must not appear in the label.
    EXPECT_EQ(label.shown, MarkupText::Plain(label.written)) << label.name;
    EXPECT_EQ(label.shown.find(label.written.substr(0, 6)), std::string::npos) << label.name;
  }
  // The input fields need the raw text, because what they hold is what gets edited and saved; a
  // converted text would be stored in the guild's record on the next save.
  EXPECT_EQ(view->AnnounceInput->text(), guild.Announce);
  EXPECT_EQ(view->DescritionInput->text(), guild.Description);
}

TEST_F(GuildPanels, AMemberSeesNoLeaderButtonsAndReadOnlyFields) {
  GuildDataUIControl* view = View();
  view->SetGuildData(&*account().Guild);
  EXPECT_EQ(view->Name->text, "Lions");
  EXPECT_FALSE(view->ChangeAnnounceButton->activeSelf());
  EXPECT_FALSE(view->LevelUPButton->activeSelf());
  EXPECT_FALSE(view->DescritionInput->interactable);
  // Vice leader is enough to get the leader's controls. The rank is read when the record is set,
  // so the view has to be given the record again before its buttons change.
  account().Guild->ViceLeader = "acc-1";
  view->SetGuildData(&*account().Guild);
  EXPECT_TRUE(view->ChangeAnnounceButton->activeSelf());
  EXPECT_TRUE(view->ChangeIconButton->activeSelf());
  EXPECT_TRUE(view->LevelUPButton->activeSelf());
  EXPECT_TRUE(view->AnnounceInput->interactable);
}

TEST_F(GuildPanels, ASecondSaveWithinFourSecondsIsBusyAndAFailedSaveKeepsTheShownRecord) {
  GuildDataUIControl* view = View();
  view->SetGuildData(&*account().Guild);
  // A mark one second in the past lets the first save through. That save starts the wait, and the
  // second one, made in the same frame, falls inside it.
  view->LastUpdateTime = engine::Time::time() - 1.0f;
  http->errors["GuildHandler.UpdateGuildInfo"] = "GuildError";
  // Filling the field without its change event leaves the explicit OnUpdateInfo call as the only
  // thing that can send a save.
  view->AnnounceInput->SetTextWithoutNotify("new words");
  view->OnUpdateInfo();
  ASSERT_EQ(Sent("GuildHandler.UpdateGuildInfo"), 1u);
  EXPECT_EQ(LastBody("GuildHandler.UpdateGuildInfo").at("Announce"), "new words");
  EXPECT_EQ(view->GuildData()->Announce, "") << "only the server's record is stored";
  EXPECT_EQ(account().Guild->Announce, "");

  // The wait runs from the attempt, not from a success: the first save was answered with an error,
  // yet this one is still turned away and the request count stays at one.
  view->OnUpdateInfo();
  EXPECT_EQ(Sent("GuildHandler.UpdateGuildInfo"), 1u);
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Confirm", "UI_Guild_ChangeGuildInfoBusy"}));
}

TEST_F(GuildPanels, TheLevelUpAsksWarnsOrSaysTheTopIsReached) {
  GuildDataUIControl* view = View();
  struct Case {
    int32_t level, point;
    const char* text;
  };
  // Level 3 costs 600, so 600 points are just enough and 599 are one short. At level 4 the top is
  // reported however many points there are.
  for (const Case& c : {Case{3, 600, "UI_Guild_AskLevelUp"}, Case{3, 599, "UI_Guild_CantLevelUp"},
                        Case{4, 99999, "UI_Guild_LevelLimit"}}) {
    Guild::GuildData guild = *account().Guild;
    guild.Level = c.level;
    guild.Point = c.point;
    view->SetGuildData(&guild);
    view->OnLevelUp();
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u) << c.text;
    EXPECT_EQ(boxes[0].second, c.text);
    // Boxes would pile up otherwise, and the next case expects to find exactly one.
    CloseBoxes();
  }
}

TEST_F(GuildPanels, OpeningTheRequestViewShowsTheRuleWithoutSendingIt) {
  // Rule 1 is the auto-allow toggle, and rule 2, sent at the end of the test, is the not-allow
  // toggle.
  account().Guild->ExamineType = 1;
  engine::GameObject* root = Child(mainCanvas->gameObject(), "Requests", false);
  auto* panel = root->AddComponent<GuildJoinRequestPanel>();
  panel->Toggle_NeedCheck = Widget<engine::Toggle>(root, "NeedCheck");
  panel->Toggle_AutoAllow = Widget<engine::Toggle>(root, "AutoAllow");
  panel->Toggle_NotAllow = Widget<engine::Toggle>(root, "NotAllow");
  // Connects the toggles to the panel's handlers before it opens. Any change event raised while
  // the panel sets its toggles would therefore send a request, which is what gives the zero count
  // below its meaning.
  for (auto [toggle, handler] : {std::pair{panel->Toggle_NeedCheck.get(), &GuildJoinRequestPanel::OnNeedCheck},
                                 std::pair{panel->Toggle_AutoAllow.get(), &GuildJoinRequestPanel::OnAutoAllow},
                                 std::pair{panel->Toggle_NotAllow.get(), &GuildJoinRequestPanel::OnNotAllow}})
    toggle->onValueChanged.AddListener([panel, on_change = handler](bool on) { (panel->*on_change)(on); });
  // Must be in place before activation, because opening the panel is what asks for the waiting
  // requests.
  Answer("GuildHandler.QueryGuildJoinRequest", R"({"Accounts":[{"_id":"p1"},{"_id":"p2"}]})");
  root->SetActive(true);
  EXPECT_TRUE(panel->Toggle_AutoAllow->isOn());
  EXPECT_EQ(Sent("GuildHandler.UpdateGuildExamineType"), 0u);
  EXPECT_EQ(panel->AccountInfos.size(), 2u);
  // SetIsOn raises the change event as a player's tap does, so the handler runs and sends rule 2.
  panel->Toggle_NotAllow->SetIsOn(true);
  EXPECT_EQ(LastBody("GuildHandler.UpdateGuildExamineType").at("ExamineType"), 2) << "the player's own choice is sent";
}

TEST_F(GuildPanels, AFramePictureChangesOnlyTheFramePreview) {
  engine::GameObject* root = Child(mainCanvas->gameObject(), "Picker", false);
  auto* picker = root->AddComponent<GuildIconSelectPanel>();
  picker->Icon_Sign = Widget<engine::Image>(root, "Sign");
  picker->Icon_Frame = Widget<engine::Image>(root, "Frame");
  picker->Icon_Color = Widget<engine::Image>(root, "Color");
  auto sprite = [](const char* name) {
    auto made = std::make_shared<engine::Sprite>();
    made->name = name;
    return made;
  };
  // The preview needs all three sprites before confirming, since the names reported are taken from
  // the sprites shown.
  picker->Icon_Sign->sprite = sprite("SignLion");
  picker->Icon_Color->sprite = sprite("BGBlue");
  picker->Icon_Frame->sprite = sprite("FrameGold");
  std::vector<std::string> reported;
  picker->StartSelect([&](const std::string& s, const std::string& f, const std::string& b) { reported = {s, f, b}; });

  auto* cell = Widget<GuildIconItem>(root, "Cell");
  cell->Icon = Widget<engine::Image>(cell->gameObject(), "Icon");
  // The cell is given a sprite and nothing that says which list it came from, so the picker has to
  // tell from the picture itself that it belongs to the frame.
  cell->SetData(sprite("FrameSilver"));
  picker->OnSelect(cell);
  // Confirming reports sign, frame and background in that order and closes the picker.
  picker->OnConfirm();
  EXPECT_THAT(reported, ElementsAre("SignLion", "FrameSilver", "BGBlue"));
  EXPECT_FALSE(root->activeSelf());

  // With one picture in a list the random choice has a single outcome, so the result can be
  // checked exactly. The empty list covers the case where there is nothing to draw from.
  picker->FrameList.clear();
  picker->SignList = {sprite("SignWolf")};
  picker->ColorList = {sprite("BGRed")};
  picker->RandomIcon();
  EXPECT_EQ(picker->Icon_Sign->sprite->name, "SignWolf");
  EXPECT_EQ(picker->Icon_Frame->sprite->name, "FrameSilver") << "an empty frame list leaves the frame";
  EXPECT_EQ(picker->Icon_Color->sprite->name, "BGRed");
}

TEST(GuildShopColumns, WideScreensGetFourColumns) {
  // The choice goes by width over height: 1920/1080 is about 1.78 and gives four columns, 1280/800
  // is 1.6 and gives three. The limit of 1.7 belongs to the wide side.
  EXPECT_EQ(GuildShopPanel::ColumnsFor(1920, 1080), 4);
  EXPECT_EQ(GuildShopPanel::ColumnsFor(1280, 800), 3);
  EXPECT_EQ(GuildShopPanel::ColumnsFor(1700, 1000), 4) << "1.7 itself is wide";
}

TEST_F(GuildPanels, TheShopPageCountsDownToMidnightAndPricesTheNextRefresh) {
  // Three prices mean three refreshes. The number already used picks the next price, counted from
  // zero, so a record with 2 used leads to the third price, 50.
  ASSERT_TRUE(ShopResetStaticData::InitStaticData("ShopType,ResetType,ResetInterval,ResetCostsString\n9,0,1,10-20-50\n", true));
  engine::GameObject* root = Child(mainCanvas->gameObject(), "Shop", false);
  auto* page = root->AddComponent<GuildShopPanel>();
  page->ResetTimeText = Widget<engine::Text>(root, "Time");
  page->ResetButton = Child(root, "Reset");
  page->ResetCostText = Widget<engine::Text>(root, "Cost");
  auto* grid = Widget<engine::GridLayoutGroup>(root, "Grid");
  page->GridLayoutGroup = grid;
  // 1280 by 800 is a ratio of 1.6, which is why the grid is expected to have three columns.
  engine::Screen::SetResolution(1280, 800, true);
  NewStoreReset record;
  record.Type = 9;
  record.ResetCount = 2;
  account().StoreProducts->ResetCount.push_back(record);
  // The game clock runs TimeZoneUtcOffset hours ahead of UTC, so the offset is taken off before
  // the wall clock is set. The page then sees 23:59:30 and counts 30 seconds to midnight, shown as
  // 00:30.
  engine::WallClock::Set((DateTime(2025, 3, 4, 23, 59, 30) - std::chrono::hours(TimeHelper::TimeZoneUtcOffset)).ToSysTime());

  root->SetActive(true);
  page->Show();
  Frames(1);
  EXPECT_EQ(grid->constraintCount, 3);
  EXPECT_EQ(page->ResetTimeText->text, "UI_Quest_ResetTime00:30");
  EXPECT_TRUE(page->ResetButton->activeSelf());
  EXPECT_EQ(page->ResetCostText->text, "50");

  // Three used refreshes exhaust the three prices, leaving no fourth one to show.
  account().StoreProducts->ResetCount.back().ResetCount = 3;
  page->Show();
  EXPECT_FALSE(page->ResetButton->activeSelf()) << "after the third refresh";
  // Called directly although the button is hidden: the handler has to check the limit itself and
  // not rely on the button being out of reach.
  page->OnResetShop();
  EXPECT_TRUE(Boxes().empty()) << "the limit is reached: nothing happens";
}

TEST_F(GuildPanels, AGuildSkillAtTheGuildsLevelCannotRise) {
  auto* row = Widget<LevelSkillItem>(mainCanvas->gameObject(), "Skill");
  // The row has not been given a guild yet, so the handler must cope with having neither a skill
  // nor a level.
  row->OnLvUp();
  EXPECT_TRUE(Boxes().empty()) << "without a guild record nothing happens";
  Guild::GuildData guild = *account().Guild;
  // ShopTreat reads the 3 here, equal to the guild's own level, and StaminaIncrease reads a 0. A
  // skill may rise only while it is below the guild's level, so the first is refused and the
  // second gets the question.
  guild.Skills = {0, 3, 0, 0, 0};
  row->SetData(Guild::GuildStaticData::SkillType::ShopTreat, guild);
  row->OnLvUp();
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_Guild_CantSkillLevelUp_GuildLv"}));
  CloseBoxes();
  row->SetData(Guild::GuildStaticData::SkillType::StaminaIncrease, guild);
  row->OnLvUp();
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].second, "UI_Guild_AskSkillLevelUp") << "level 0 in a level-3 guild with points";
}

TEST_F(GuildPanels, ActivitySkillRowsShowTheElementRatesAndTheTopLevelCostsNothing) {
  // Rates are per skill level: A at level 3 gives 3 x 0.02 = 6% to all heroes, and B at level 2
  // adds 2 x 0.01 = 2% for Fire. Only the Fire row therefore shows 8%.
  ASSERT_TRUE(AttributeGroupStaticData::InitStaticData(
      "GroupID,AttributeName,AddupValue,AddupValue2\nALL,ATK_RATE,0.02,\nFIRE,ATK_RATE,0.01,\n", true));
  ASSERT_TRUE(GuildActivityQuestSkillStaticData::InitStaticData("ID,Element,AttributeGroupID,MaxLv\nA,0,ALL,3\nB,11,FIRE,5\n", true));
  ASSERT_TRUE(GuildActivityQuestSkillLevelStaticData::InitStaticData("Level,Cost\n1,10\n2,20\n3,40\n4,80\n", true));
  account().GuildActivityQuestSkillData.emplace().SkillLv = {{"A", 3}, {"B", 2}};

  EXPECT_FLOAT_EQ(account().GuildActivityQuestSkillData->AttributeStaticDataByElement(13).ATK_RATE, 0.06f)
      << "a Thunder hero has no row but gains the all-hero skill";
  engine::GameObject* root = Child(mainCanvas->gameObject(), "Skills", false);
  auto* window = root->AddComponent<GuildActivitySkillUIPanel>();
  // RefreshInfo writes into rows that already exist, one per element in a fixed order, so the list
  // has to be filled before the call.
  for (int i = 0; i < 5; ++i) {
    auto* row = Child(root, "Atk" + std::to_string(i))->AddComponent<AttrItem>();
    row->AttrValue_1 = Widget<engine::Text>(row->gameObject(), "Value");
    window->AttackAttrItemList.push_back(row);
  }
  window->RefreshInfo();
  std::vector<std::string> rates;
  for (const auto& row : window->AttackAttrItemList) rates.push_back(row->AttrValue_1->text);
  EXPECT_THAT(rates, ElementsAre("+6.0%", "+6.0%", "+8.0%", "+6.0%", "+6.0%")) << "Wind, Water, Fire, Dark, Light";
  EXPECT_EQ(GuildActivitySkillUIPanel::RateText(0.125f), "+12.5%");

  // The price is that of the next level. A stands at its own maximum of 3 and shows "0" even
  // though the table has a row for level 4; B goes from 2 to 3 and shows that row's 40.
  EXPECT_EQ(GuildActivitySkillItem::CostText(*GuildActivityQuestSkillStaticData::GetStaticData("A"), 3), "0");
  EXPECT_EQ(GuildActivitySkillItem::CostText(*GuildActivityQuestSkillStaticData::GetStaticData("B"), 2), "40");
  auto* item = Widget<GuildActivitySkillItem>(root, "Item");
  item->SetData(GuildActivityQuestSkillStaticData::GetStaticData("A"));
  item->OnAddLevel();
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_Skill_MaxLevel"}));
  CloseBoxes();
  // B is below its maximum of 5, so the level check passes and the points decide. The account's
  // record was given skill levels but no points, so the 40 cannot be paid.
  item->SetData(GuildActivityQuestSkillStaticData::GetStaticData("B"));
  item->OnAddLevel();
  EXPECT_THAT(Boxes(), ElementsAre(Box{"UI_MsgBox_Msg", "UI_Guild_ActivitySkillLevelUp_Point"}));
  // Both refusals are made on the client, before any request goes out.
  EXPECT_EQ(Sent("GuildActivitySkillHandler.AddSkill"), 0u);
}

}  // namespace
