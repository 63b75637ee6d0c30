/*
 * Drives the stepped, consecutive-day, ranking and month-card windows on real canvases with canned
 * server answers. A test sets its answers, opens a window, calls SetData where the window does not
 * fill itself, and waits for a visible change before checking labels, marks and sent requests. The
 * managers' caches are part of what is tested: several checks change a cached record directly, or
 * count requests to show that the cache was used. The last test loads the shipped templates and
 * text files instead of checking behaviour.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/ShippedContent.h"
#include "engine/ui/Selectable.h"
#include "events/AddGoldContinueManager.h"
#include "events/AddGoldRankManager.h"
#include "events/AddGoldRewardManager_Step.h"
#include "events/MonthCardManager.h"
#include "events/model/BusinessActivityRules.h"
#include "events/screens/AddGoldReward_StepPanel.h"
#include "events/screens/LittleMaryUIPanel.h"
#include "events/screens/daily/LuckyCatAutoScroll.h"
#include "events/screens/daily/LuckyCatPanel.h"
#include "events/screens/rewards/ActivityRankBoardPanel.h"
#include "events/screens/rewards/AddGoldContinuePanel.h"
#include "events/screens/rewards/AddGoldRankPanel.h"
#include "events/screens/rewards/MonthCardPanel.h"
#include "events/screens/rewards/MonthCard_IAP_Panel.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/MarkupText.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/ui/CustomColor.h"
#include "foundation/ui/MessageBoxControl.h"
#include "items/model/DropMainStaticData.h"
#include "items/model/ItemStaticData.h"
#include "items/screens/inventory/ItemScreens.h"
#include "lobby/testing/LobbyFixture.h"
#include "quests/model/QuestStaticData.h"
#include "startup/AccountManager.h"
#include "startup/model/AccountData.h"
#include "tables/LocalizationText.h"
#include "tables/catalogue/PublicVariableStaticData.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A 1x1 PNG, as the server sends step backgrounds.
constexpr const char* kPicture =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

class RewardWindowsTest : public lobby_testing::LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    ItemScreens::RegisterTypes();
    ASSERT_TRUE(ItemStaticData::InitStaticData("ID,TYPE,NAME\n1,0,Coins\n3001,0,Gem\n", true));
    // Only the texts whose result is compared are given here, one key and its text per line,
    // parted by '@'. The {0} lets an assertion see the value that was put in.
    LocalizationText::InitStaticData(LocalizationText::CurrentLanguage,
                                     "Key@Text\n"
                                     "UI_BusinessActivity_AddgoldStepReceiveCheck@Take {0}?\n"
                                     "UI_AddGoldContinue_TodayGold@Today {0}\n"
                                     "UI_AddGOldRank_NoRank@No rank\n"
                                     "UI_AddGoldRank_RankInfo@Rank {0}\n"
                                     "UI_MonthCard_PayCount@Paid {0}\n"
                                     "UI_MonthCardAdvanced_Day@{0} days\n",
                                     true);
    // These numbers carry the month-card tests: a card gives 30 days, 60 is the most one may hold,
    // and 30 is the payment target.
    ASSERT_TRUE(PublicVariableStaticData::InitStaticData(
        "VARIABLE,VALUE\nMonthCardDays,30\nMonthCardMaxDays,60\nMonthCard_Normal_PayTarget,30\n", true));
    BuildCanvases();
    game = Game();
    game->GameReady = true;
    game->AccountData()->Info->_id = "acc-1";
    // Building the scene may already have sent requests, so the log is emptied and a test's counts
    // start from zero.
    http->sent.clear();
  }

  void TearDown() override {
    // Boxes go first, while their canvas still exists. The tables are static and would otherwise
    // leak into the next test, and the base is torn down last because the scene belongs to it.
    MessageBoxControl::DestroyAllBox();
    QuestStaticData::ClearStaticData();
    DropMainStaticData::ClearStaticData();
    PublicVariableStaticData::s_StaticDataMap.clear();
    LocalizationText::ResetAll();
    ItemStaticData::ClearStaticData();
    LobbyTest::TearDown();
  }

  ::AccountManager& root() { return *game->AccountManager; }
  // The limit of 120 bounds the wait, so a condition that never holds ends in false and not in a
  // hang. Where a test ignores the result, the checks after it catch the failure.
  bool Until(const std::function<bool()>& inDone) { return rt().RunUntil(inDone, 120, lobby_testing::kFrame); }
  void Answer(const std::string& inRoute, std::string_view inJson) {
    // A later answer for the same route replaces the earlier one, which is how tests change what
    // the server says midway. The text must be a JSON object; as_object throws for anything else.
    http->replies[inRoute] = boost::json::parse(inJson).as_object();
  }
  std::size_t Sent(const std::string& inRoute) const { return http->Routes(inRoute).size(); }
  // Needs at least one request on the route, since back() on an empty list is undefined; tests
  // check or wait for the count first.
  boost::json::object LastBody(const std::string& inRoute) const { return http->Routes(inRoute).back().body; }

  template <class Panel>
  Panel* Open() {
    // Only a non-null panel ends the wait, so a window that fails to load shows up as a failed
    // expectation naming its template. SetData is left to the test, because the month-card window
    // fills itself when enabled.
    Panel* shown = nullptr;
    Panel::ShowPanel([&](Panel* inPanel) { shown = inPanel; });
    EXPECT_TRUE(Until([&] { return shown != nullptr; })) << Panel::Name;
    return shown;
  }
  // The components of a list's shown cells, in row order.
  template <class Row>
  static std::vector<Row*> Rows(engine::RecyclingScrollList* inList) {
    // Cells are added without filtering, so index i is the i-th shown cell. The pointers belong to
    // a recycling list: after a refill the same cell may show another row, which is why tests
    // fetch the rows again.
    std::vector<Row*> rows;
    if (inList)
      for (engine::Transform* cell : inList->ShownCells()) rows.push_back(cell->gameObject()->GetComponent<Row>());
    return rows;
  }
  static bool Shown(const engine::Component* inComponent) {
    // Looks at the object's own switch and not at its parents, so a mark can be checked whatever
    // the state of the window around it.
    return inComponent && inComponent->gameObject()->activeSelf();
  }
  static bool Shown(const engine::GameObject* inObject) { return inObject && inObject->activeSelf(); }
  static std::vector<MessageBoxControl*> Boxes() {
    std::vector<MessageBoxControl*> out;
    // A box that has been answered can remain under the canvas for a while, so only open ones are
    // counted.
    for (MessageBoxControl* box : CanvasControl::TopCanva()->gameObject()->GetComponentsInChildren<MessageBoxControl>(false))
      if (box->IsOpen()) out.push_back(box);
    return out;
  }
  // The game clock as the server writes dates.
  static std::string DateText(DateTime inTime) {
    // Parts are not padded with zeros: 5 March 2024, 06:03 becomes "2024/3/5 6:3:0", the same
    // shape as the dates in the canned answers.
    return fmt::format("{}/{}/{} {}:{}:{}", inTime.Year(), inTime.Month(), inTime.Day(), inTime.Hour(), inTime.Minute(),
                       inTime.Second());
  }

  GameControl* game = nullptr;
};

TEST_F(RewardWindowsTest, TheStepWindowFillsFromTheLowestStepAndClaimsOneRewardAfterAYes) {
  // Closed since 2020: the window does not test the time window itself.
  Answer("AddGoldReward_Step_Handler.QueryTable",
         std::string(R"({"_id":"S1","EndTime":"2020/1/1 0:0:0","StepDatas":[)"
                     R"({"TargetValue":3000,"RewardItems":[{"IndexID":1,"ID":"3001","Count":1},{"IndexID":2,"ID":"1","Count":2}]},)"
                     R"({"TargetValue":300,"BackgroundImage":")") +
             kPicture + R"(","RewardItems":[{"IndexID":5,"ID":"3001","Count":1}]}]})");
  // 3500 passes both targets, so reach never hides a button here. Step 300 already has its reward,
  // index 5, while step 3000 has none chosen.
  Answer("AddGoldReward_Step_Handler.QueryRecord", R"({"AccumulateAddGold":3500,"RewardedIndexID":{"300":5}})");
  AddGoldReward_StepPanel* panel = Open<AddGoldReward_StepPanel>();
  ASSERT_NE(panel, nullptr);
  panel->SetData();
  // The selected target is empty until the table has been answered, which makes it a usable sign
  // that the window is filled. The answer lists 3000 first, so choosing 300 shows that the steps
  // are ordered by number.
  Until([&] { return !panel->_NowSelectTargetValue.empty(); });
  EXPECT_EQ(panel->_NowSelectTargetValue, "300") << "the lowest step";
  EXPECT_EQ(panel->AddGoldTargetValue->text, "300");
  EXPECT_TRUE(BusinessActivityRules::IsSeen("175", *DateTime::TryCreate(2020, 1, 1)));
  const auto tabs = Rows<AddGoldReward_StepTab>(panel->LoopScrollRect_Tab.get());
  ASSERT_EQ(tabs.size(), 2u);
  EXPECT_TRUE(Shown(tabs[0]->Select.get()));
  EXPECT_FALSE(Shown(tabs[1]->Select.get()));
  // Kept for the comparison after the tab change: step 3000 comes without a picture.
  const auto picture = panel->BackgroundImage->texture;
  ASSERT_NE(picture, nullptr);
  auto items = Rows<AddGoldReward_StepItem>(panel->LoopScrollRect_Items.get());
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(Shown(items[0]->Rewarded.get())) << "the reward chosen at 300";
  EXPECT_FALSE(Shown(items[0]->GoRewardButton.get()));

  // Switching the second tab on selects its step.
  tabs[1]->gameObject()->GetComponent<engine::Toggle>()->SetIsOn(true);
  EXPECT_EQ(panel->_NowSelectTargetValue, "3000");
  EXPECT_FALSE(Shown(tabs[0]->Select.get()));
  EXPECT_EQ(panel->BackgroundImage->texture, picture) << "a step without a picture keeps the last one";
  // The tab change refilled the list from one reward to two, so the cells are fetched again.
  items = Rows<AddGoldReward_StepItem>(panel->LoopScrollRect_Items.get());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->ItemInfo->text, "Gem") << "no count for one";
  EXPECT_EQ(items[1]->ItemInfo->text, "Coinsx2");
  EXPECT_TRUE(Shown(items[0]->GoRewardButton.get()) && Shown(items[1]->GoRewardButton.get()));

  // A claim asks first. The same reward is "Gem" in its cell and "GemX1" in the question, so the
  // two texts are not built alike.
  items[0]->OnReceive();
  ASSERT_TRUE(Until([] { return Boxes().size() == 1; }));
  EXPECT_EQ(Boxes()[0]->ContentText->text, "Take GemX1?") << "the confirmation always writes the count";
  Boxes()[0]->OnNOButtonClick();
  Until([&] { return Boxes().empty(); });
  EXPECT_EQ(Sent("AddGoldReward_Step_Handler.ReceiveReward"), 0u) << "No sends nothing";

  Answer("AddGoldReward_Step_Handler.ReceiveReward", R"({"Items":[{"_id":"u9","_StaticID":"3001","Count":1}]})");
  // The record has to change before Yes is pressed, because the window redraws from what the
  // server reports after the claim. It now holds one chosen reward for each step.
  Answer("AddGoldReward_Step_Handler.QueryRecord",
         R"({"AccumulateAddGold":3500,"RewardedIndexID":{"300":5,"3000":1}})");
  items[0]->OnReceive();
  ASSERT_TRUE(Until([] { return Boxes().size() == 1; }));
  Boxes()[0]->OnOKButtonClick();
  ASSERT_TRUE(Until([&] { return Sent("AddGoldReward_Step_Handler.ReceiveReward") == 1; }));
  // The step travels as text, "3000", just as it is a key in the record, while the reward's index
  // travels as a number.
  EXPECT_EQ(LastBody("AddGoldReward_Step_Handler.ReceiveReward").at("TargetValue"), "3000");
  EXPECT_EQ(LastBody("AddGoldReward_Step_Handler.ReceiveReward").at("IndexID"), 1);
  Until([&] { return Shown(items[0]->Rewarded.get()); });
  items = Rows<AddGoldReward_StepItem>(panel->LoopScrollRect_Items.get());
  ASSERT_EQ(items.size(), 2u);
  EXPECT_TRUE(Shown(items[0]->Rewarded.get()));
  EXPECT_FALSE(Shown(items[1]->Rewarded.get()));
  // A step gives one reward only: taking index 1 removes the button from index 2 as well, though
  // that one is not marked as taken.
  EXPECT_FALSE(Shown(items[0]->GoRewardButton.get()) || Shown(items[1]->GoRewardButton.get()));
}

TEST_F(RewardWindowsTest, AStepWindowWhoseTableCannotBeHadStaysAsItWas) {
  // The table is refused, and SetData goes no further: the record is not asked for and no step
  // gets selected. The window itself stays open and does not close on the error.
  http->errors["AddGoldReward_Step_Handler.QueryTable"] = "Error NoData";
  AddGoldReward_StepPanel* panel = Open<AddGoldReward_StepPanel>();
  ASSERT_NE(panel, nullptr);
  panel->SetData();
  Frames(2);
  EXPECT_EQ(Sent("AddGoldReward_Step_Handler.QueryRecord"), 0u);
  EXPECT_TRUE(panel->_NowSelectTargetValue.empty());
  EXPECT_TRUE(Shown(panel));
}

TEST_F(RewardWindowsTest, TheConsecutiveDayWindowKeepsTheChosenTierWhenItFillsAgain) {
  Answer("AddGoldContinueHandler.QueryTable",
         R"({"_id":"C1","EndTime":"2099/1/1 0:0:0","Settings":[{"ID":"a","TargetGold":100,"Day":1},)"
         R"({"ID":"b","TargetGold":300,"Day":1},{"ID":"c","TargetGold":100,"Day":2}]})");
  Answer("AddGoldContinueHandler.QueryRecord", R"({"DayOfGolds":{}})");
  AddGoldContinuePanel* panel = Open<AddGoldContinuePanel>();
  ASSERT_NE(panel, nullptr);
  panel->SetData();
  ASSERT_TRUE(Until([&] { return !panel->_AddGoldContinueDataList.empty(); }));
  // Three settings make two tiers, because the amount 100 occurs for day 1 and for day 2. The
  // first tier is selected to begin with, and so rows a and c are listed.
  EXPECT_EQ(panel->_GoldOfDays, (std::vector<std::string>{"100", "300"}));
  EXPECT_EQ(panel->TodayAddGold->text, "Today 0") << "no entry for today";
  ASSERT_EQ(panel->_AddGoldContinueDataList.size(), 2u);
  EXPECT_EQ(panel->_AddGoldContinueDataList[1].ID, "c");

  auto tiers = Rows<AddGoldContinueToogle>(panel->ToogleLoopScrollRect.get());
  ASSERT_EQ(tiers.size(), 2u);
  // Selecting the tier of 300 narrows the list to row b. Filling the window again must keep both
  // the marked tier and its list; falling back to the first tier in just one of them would leave
  // them telling different things.
  tiers[1]->OnToogle(true);
  ASSERT_EQ(panel->_AddGoldContinueDataList.size(), 1u);
  panel->SetData();
  Frames(2);
  EXPECT_EQ(panel->_NowSelectGoldOfDay, "300");
  ASSERT_EQ(panel->_AddGoldContinueDataList.size(), 1u) << "the listed rows follow the marked tier";
  EXPECT_EQ(panel->_AddGoldContinueDataList[0].ID, "b");
  // Fetched again after the refill, so that the marks are read from the cells now on show.
  tiers = Rows<AddGoldContinueToogle>(panel->ToogleLoopScrollRect.get());
  EXPECT_FALSE(Shown(tiers[0]->Select.get()));
  EXPECT_TRUE(Shown(tiers[1]->Select.get()));
  EXPECT_EQ(Sent("AddGoldContinueHandler.QueryRecord"), 1u) << "the window reads the cached record";
}

TEST_F(RewardWindowsTest, TheRankingShowsThePlaceOnlyForAnAmountWithinTheFirstHundred) {
  Answer("AddGoldRankHandler.QueryTable",
         R"({"_id":"R1","EndTime":"2099/1/1 0:0:0","SettingList":[{"Rank_Start":1,"Rank_End":1,"TargetGold":900},)"
         R"({"Rank_Start":2,"Rank_End":3},{"Rank_Start":4,"Rank_End":10},{"Rank_Start":11,"Rank_End":50}]})");
  Answer("AddGoldRankHandler.QueryRecord", R"({"AccumulateGold":0})");
  // The place of 5 is given although the account has topped up nothing, so the amount alone has to
  // suppress it. The first two entries tie at 500 for the leaderboard check further down.
  Answer("AddGoldRankHandler.QueryRankData",
         R"({"SelfRank":5,"RecordRanks":[{"AccumulateGold":500,"Name":"A"},{"AccumulateGold":500,"Name":"B"},)"
         R"({"AccumulateGold":300,"Name":"C"}]})");
  AddGoldRankPanel* panel = Open<AddGoldRankPanel>();
  ASSERT_NE(panel, nullptr);
  panel->SetData();
  ASSERT_TRUE(Until([&] { return Sent("AddGoldRankHandler.QueryRankData") == 1; }));
  Frames(1);
  EXPECT_EQ(panel->MyRankText->text, "No rank") << "nothing topped up";
  AddGoldRankManager& manager = *root().AddGoldRankManager;
  // The cached record is changed in place and RefreshRank is called directly, so these cases need
  // no further server answers. With 500 topped up the place is what decides: 100 is still shown,
  // 101 is not.
  manager.Record()->AccumulateGold = 500;
  const struct {
    int place;
    const char* text;
  } places[] = {{5, "Rank 5"}, {100, "Rank 100"}, {101, "No rank"}};
  for (const auto& c : places) {
    manager.RankData()->SelfRank = c.place;
    panel->RefreshRank();
    EXPECT_EQ(panel->MyRankText->text, c.text) << c.place;
  }

  auto bands = Rows<AddGoldRankItem>(panel->LoopScrollRect.get());
  ASSERT_EQ(bands.size(), 4u);
  const engine::Color first{1, 0, 0, 1}, second{0, 0, 1, 1};
  // The colours are replaced by pure red and pure blue so that one channel tells them apart. The
  // cells were drawn before this, so they are refreshed to pick the new list up; the first band
  // takes the first colour and the others the second.
  for (AddGoldRankItem* band : bands) band->CustomColor->ColorList = {first, second};
  panel->LoopScrollRect->RefreshCells();
  EXPECT_EQ(bands[0]->RankText->color.r, 1);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(bands[static_cast<std::size_t>(i)]->RankText->color.b, 1) << i;
  EXPECT_TRUE(Shown(bands[2]->RankText.get()));
  EXPECT_FALSE(Shown(bands[3]->RankText.get())) << "the last band shows no place";

  panel->OnRank();
  ActivityRankBoardPanel* board = nullptr;
  // OnRank hands back no panel, so the board is searched for under the top canvas. It counts as
  // ready only once its list is filled, since the object can exist before that.
  ASSERT_TRUE(Until([&] {
    board = CanvasControl::TopCanva()->gameObject()->GetComponentInChildren<ActivityRankBoardPanel>(false);
    return board && !board->_InfoList.empty();
  }));
  std::vector<std::string> shown;
  for (ActivityRankBoardItem* row : Rows<ActivityRankBoardItem>(board->LoopScrollRect.get()))
    shown.push_back(row->RankText->text);
  // Equal amounts share a place and the next place skips: 500, 500 and 300 give 1, 1 and 3, not 1,
  // 1 and 2.
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "1", "3"}));
  EXPECT_EQ(Sent("AddGoldRankHandler.QueryRankData"), 1u) << "within 10 s the cached ranking serves";
}

// Event boards and draw records list what other players wrote: their names
// and guilds show their tags as written, inside the boards' own colours.
TEST_F(RewardWindowsTest, OtherPlayersNamesOnEventBoardsShowTheirMarkupAsWritten) {
  // Put straight into the current language's map, because the text table loaded in SetUp has no
  // such key. TearDown resets the texts.
  LocalizationText::s_StaticDataMap[LocalizationText::CurrentLanguage]["UI_LuckyCatRecordMsg"] = "{0} won {1} diamonds";
  // Builds a label as a child of the given object. The cell and the panel are assembled by hand
  // with only the labels this test reads, so no template has to be loaded.
  auto text = [](engine::GameObject* inRoot, const char* inName) {
    engine::GameObject* go = engine::GameObject::Create(inName);
    go->transform()->SetParent(inRoot->transform(), false);
    return go->AddComponent<engine::Text>();
  };
  engine::GameObject* rowObject = engine::GameObject::Create("Row");
  auto* row = rowObject->AddComponent<ActivityRankBoardItem>();
  row->Name = text(rowObject, "Name");
  row->GName = text(rowObject, "Guild");
  ActivityRankInfo info;
  info.Name = "<color=red>Bo</color>";
  info.GName = "<size=200>Lions";
  row->SetData(info);

  engine::GameObject* catObject = engine::GameObject::Create("LuckyCat");
  auto* cat = catObject->AddComponent<LuckyCatPanel>();
  cat->Message = text(catObject, "Message");
  const RewardRecordMsg record{"<size=200>Cy", 50};
  cat->ProcessMessage({record});

  struct Label {
    const char* name;
    std::string shown;
    std::string written;
  };
  for (const Label& label : {Label{"board name", row->Name->text, info.Name},
                             Label{"board guild", row->GName->text, info.GName},
                             Label{"lucky draw record", cat->Message->text, record.Name},
                             Label{"lucky draw winner", LittleMaryUIPanel::RecordLine(record), record.Name}}) {
    // Both checks are needed. The first wants the name in its plain form, so an empty label fails;
    // the second wants the raw tags to be absent, so a label holding both forms fails too.
    // Searching inside the text allows for the markup the boards add around the name.
    EXPECT_NE(label.shown.find(MarkupText::Plain(label.written)), std::string::npos) << label.name << ": " << label.shown;
    EXPECT_EQ(label.shown.find(label.written), std::string::npos) << label.name << ": " << label.shown;
  }
}

TEST_F(RewardWindowsTest, TheMonthCardWindowShowsTheInactiveCardUntilItsRecordArrives) {
  // The first query is refused, so nothing is cached and the window keeps the inactive drawing it
  // made on opening. An empty cache is also what makes the next enabling ask again.
  http->errors["MonthCardHandler.QueryMonthCardData"] = "Error NoData";
  MonthCardPanel* panel = Open<MonthCardPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Sent("MonthCardHandler.QueryMonthCardData"), 1u) << "asked as it opens";
  EXPECT_FALSE(Shown(panel->Go_Normal.get()));
  EXPECT_TRUE(Shown(panel->NormalInfoUnActive.get()) && Shown(panel->PayCountObject.get()));
  EXPECT_TRUE(Shown(panel->Go_AllLife.get()) && !Shown(panel->AllLifeInfoUnActive.get()));
  EXPECT_EQ(panel->NormalCardPayCount->text, "Paid 0/30");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MonthCardCheck"), 1);

  http->errors.clear();
  // 45 paid against a target of 30 checks the cap in both places: the text reads 30/30 and the bar
  // stops at 1.
  Answer("MonthCardHandler.QueryMonthCardData",
         "{\"MonthCardPaid\":45,\"MonthCardActiveTime\":\"" + DateText(TimeHelper::NowTime()) + "\"}");
  // Switching the object off and on runs OnEnable again. It first draws the inactive card once
  // more, and the record's arrival then draws the active one, hence the wait below.
  panel->gameObject()->SetActive(false);
  panel->gameObject()->SetActive(true);
  ASSERT_TRUE(Until([&] { return Shown(panel->Go_Normal.get()); }));
  EXPECT_FALSE(Shown(panel->NormalInfoUnActive.get()) || Shown(panel->PayCountObject.get()));
  EXPECT_EQ(panel->NormalCardPayCount->text, "Paid 30/30");
  EXPECT_FLOAT_EQ(panel->PayBar->fillAmount, 1);
  EXPECT_EQ(root().MonthCardManager->MonthCardNormalSurplusDays(), 30) << "activated today";
  EXPECT_EQ(MonthCardPanel::PayCountText(12.5f, 30), "12.5/30");
}

TEST_F(RewardWindowsTest, ALevelCardShowsTheGiftOfTheFirstSwitchedOnQuestOfItsTypeAndItsStackingLimit) {
  // Two rows share type 98: 9801 needs switch 26, while 9802 names no switch and can serve when
  // the first is off. The row of type 99 must not be picked in either case.
  ASSERT_TRUE(QuestStaticData::InitStaticData("ID,Type,Drop,VersionControl\n9801,98,d1,26\n9802,98,d2,\n9901,99,d2,\n", true));
  // Min and Max are equal in both drops, so the amounts are fixed: the gift is 2 of item 3001 or
  // 500 of item 1. The checked count of 2 differs from the Count column's 1.
  ASSERT_TRUE(DropMainStaticData::InitStaticData(
      "ID,DropType,DropRefrence,Rate,Count,Min,Max\nd1,Item,3001,1,1,2,2\nd2,Item,1,1,1,500,500\n", true));
  BaseBitData bits;
  // Eight bytes make 64 switches, all off, so index 26 lies within the range before it is set.
  bits.Bytes.assign(8, 0);
  bits.SetIndex(26);
  game->AccountData()->VersionControlInfo = bits.GetBitString();
  Answer("MonthCardHandler.QueryMonthCardData",
         "{\"MonthCard_IAP_Lv1_EndTime\":\"" + DateText(TimeHelper::NowTime() + std::chrono::days(31)) + "\"}");
  MonthCard_IAP_Panel_Lv1* card = nullptr;
  MonthCard_IAP_Panel_Lv1::ShowPanel([&](MonthCard_IAP_Panel_Lv1* inPanel) { card = inPanel; });
  // The callback gets the panel after SetData has run, and the text is waited for as well because
  // the days are written only once a record has been looked up.
  ASSERT_TRUE(Until([&] { return card && !card->DayText->text.empty(); }));
  EXPECT_EQ(card->DayText->text, "31 days");
  EXPECT_TRUE(Shown(card->MaxDayObject.get())) << "31 + 30 days would pass 60";
  ASSERT_EQ(card->ItemListUIControl->Items().size(), 1u);
  EXPECT_EQ(card->ItemListUIControl->Items()[0].StaticID(), "3001") << "the row whose switch is on";
  EXPECT_EQ(card->ItemListUIControl->Items()[0].Count, 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MonthCardCheck_IAP_Lv1"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("MonthCardCheck_IAP_Lv2"), 0);

  // An empty string turns the switches off. GiftOf is static and takes the account, so the
  // fallback to row 9802 can be checked without opening the window again.
  game->AccountData()->VersionControlInfo = "";
  const InsertionOrderedMap<int32_t> gift = MonthCard_IAP_Panel_Base::GiftOf(98, game->AccountData());
  EXPECT_TRUE(gift.Contains("1") && !gift.Contains("3001")) << "switch 26 off: the next row of the type";
}

std::set<std::string> TextKeys(const std::string& inFile) {
  std::set<std::string> keys;
  std::istringstream in(engine::testing::ShippedText(inFile));
  // The key is what stands before the first '@'; a line without one is skipped, and a repeated key
  // is kept once.
  for (std::string line; std::getline(in, line);)
    if (const auto at = line.find('@'); at != std::string::npos) keys.insert(line.substr(0, at));
  return keys;
}

TEST_F(RewardWindowsTest, TheShippedWindowsLoadWithTheirPartsAndTexts) {
  // Capturing starts before the first window opens, so that warnings logged while the templates
  // load are among the lines checked at the end.
  engine::testing::LogCapture log;
  AddGoldReward_StepPanel* step = Open<AddGoldReward_StepPanel>();
  ASSERT_NE(step, nullptr);
  EXPECT_TRUE(step->LoopScrollRect_Tab && step->LoopScrollRect_Items && step->BackgroundImage && step->ToggleGroup &&
              step->Sec && step->AddGoldNowValue);
  AddGoldContinuePanel* days = Open<AddGoldContinuePanel>();
  ASSERT_NE(days, nullptr);
  EXPECT_TRUE(days->ToogleLoopScrollRect && days->DataLoopScrollRect && days->TodayAddGold && days->EndTime_Sec);
  AddGoldRankPanel* rank = Open<AddGoldRankPanel>();
  ASSERT_NE(rank, nullptr);
  EXPECT_TRUE(rank->LoopScrollRect && rank->MyRankText && rank->AddGoldText && rank->EndTime_Day);
  ActivityRankBoardPanel* board = Open<ActivityRankBoardPanel>();
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->LoopScrollRect);
  MonthCardPanel* cards = Open<MonthCardPanel>();
  ASSERT_NE(cards, nullptr);
  EXPECT_TRUE(cards->PayBar && cards->NormalCardPayCount && cards->Go_Normal && cards->AllLifeInfoUnActive &&
              cards->NormalInfo3);
  MonthCard_IAP_Panel_Lv1* lv1 = nullptr;
  MonthCard_IAP_Panel_Lv1::ShowPanel([&](MonthCard_IAP_Panel_Lv1* inPanel) { lv1 = inPanel; });
  MonthCard_IAP_Panel_Lv2* lv2 = nullptr;
  MonthCard_IAP_Panel_Lv2::ShowPanel([&](MonthCard_IAP_Panel_Lv2* inPanel) { lv2 = inPanel; });
  // No month-card answer is set in this test. The level windows still open, because ShowPanel goes
  // on to load the panel whatever the query brings.
  ASSERT_TRUE(Until([&] { return lv1 && lv2; }));
  EXPECT_TRUE(lv1->DayText && lv1->ItemListUIControl && lv2->MaxDayObject);
  // The rows come with the lists' first cells.
  for (engine::RecyclingScrollList* list : {step->LoopScrollRect_Tab.get(), step->LoopScrollRect_Items.get(),
                                            days->ToogleLoopScrollRect.get(), days->DataLoopScrollRect.get(),
                                            rank->LoopScrollRect.get(), board->LoopScrollRect.get()}) {
    // These windows have not been given data, so a count of one is forced on each list to make it
    // build a single cell, whose parts can then be inspected.
    list->totalCount = 1;
    list->RefillCells(0);
    ASSERT_EQ(list->ShownCells().size(), 1u);
  }
  EXPECT_NE(Rows<AddGoldReward_StepItem>(step->LoopScrollRect_Items.get())[0]->GoRewardButton.get(), nullptr);
  EXPECT_NE(Rows<AddGoldContinueItem>(days->DataLoopScrollRect.get())[0]->ItemListUIControl.get(), nullptr);
  EXPECT_NE(Rows<AddGoldRankItem>(rank->LoopScrollRect.get())[0]->CustomColor.get(), nullptr);
  EXPECT_NE(Rows<ActivityRankBoardItem>(board->LoopScrollRect.get())[0]->HeadFrame.get(), nullptr);
  // Lines at warning level or above fail the test unless their text contains "failed"; those are
  // let through.
  for (const auto& line : log.Lines())
    if (line.level >= engine::LogLevel::Warning && line.text.find("failed") == std::string::npos)
      ADD_FAILURE() << line.text;

  // The keys have to match the spelling the code uses, odd capitals included, as in
  // UI_AddGOldRank_NoRank. Both language files are checked, so a key present in only one of them
  // is reported with its file.
  for (const char* file : {"StaticData/Text/ENG.txt", "StaticData/Text/CHS.txt"}) {
    const std::set<std::string> keys = TextKeys(file);
    for (const char* key :
         {"UI_AddGoldGold", "UI_BusinessActivity_AddgoldStepReceiveCheck", "UI_AddGoldContinue_TodayGold",
          "UI_AddGoldContinue_ToogleName", "UI_AddGoldContinue_Day", "UI_AddGoldRank_RankInfo",
          "UI_AddGoldRank_GoldInfo", "UI_AddGOldRank_NoRank", "UI_MonthCard_PayCount", "UI_MonthCard_EverydayGift",
          "UI_MonthCard_AllLifeActiveDays", "UI_MonthCard_NormalActiveDays", "UI_MonthCard_Days",
          "UI_MonthCardAdvanced_Day", "UI_MsgBox_Confirm", "UI_MsgBox_GetItem"})
      EXPECT_TRUE(keys.count(key)) << file << ": " << key;
  }
}

}  // namespace
