/*
 * Drives the expedition window, its stage cards and its sweep against canned server answers and
 * small in-memory tables. Most tests go through the fixture: it loads the tables, stores a reply
 * for the day's record, opens the window and waits until the record has arrived, after which a
 * test calls the panel's handlers and reads the widgets back. The marker images and the error
 * texts come from static functions and need no fixture. Tables, re-open actions and the default
 * HTTP client are static state shared between tests, so set-up and tear-down order matters.
 */
#include "events/screens/activities/ExpeditionPanel.h"

#include "battle/stage/StageControl.h"
#include "engine/testing/LogCapture.h"
#include "engine/ui/Selectable.h"
#include "events/ExpeditionManager.h"
#include "events/SubscriptionManager.h"
#include "events/model/ActivityStaticData.h"
#include "events/screens/activities/ActivityScreens.h"
#include "foundation/ui/MessageBoxControl.h"
#include "hero/screens/RoleSettingItem.h"
#include "items/screens/drops/ExtraRewardUIControl.h"
#include "items/screens/drops/RewardUIItem.h"
#include "items/testing/ItemUIFixture.h"
#include "lobby/navigation/LobbyToolBar.h"
#include "net/WWWError.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The opponents of levels 0 to inCount - 1, one hero each.
std::string Enemies(int inCount) {
  // Builds the inside of a JSON array without its brackets, which the caller adds; a count of 0
  // gives an empty string and so an empty array. Entry i is named "E" plus i, so a test can tell
  // from the name which level's opponent a card shows.
  std::string list;
  for (int i = 0; i < inCount; ++i)
    list += (i ? "," : "") + std::string(R"({"Info": {"Name": "E)") + std::to_string(i) +
            R"(", "Level": 3, "FightValue": 90}, "RoleMap": {"1": {"StaticID": "1"}}})";
  return list;
}

// The expedition's fifteen stages (one entry a day) and activity, and the
// window on the game's template.
class ExpeditionPanelTest : public item_testing::ItemUITest {
 protected:
  // The activity table goes in ahead of the stages, whose rows refer to activity 901.
  void SetUp() override {
    ItemUITest::SetUp();
    ASSERT_TRUE(ActivityStaticData::InitStaticData("ID,Type,Count\n901,Expedition,1\n", true));
    ASSERT_TRUE(ActivityStaticData::OnStaticDataLoaded());
    std::string scenes = "ID,SceneType,Activity,PassLimit,MinLevel\n";
    // A row reads "1980,16,901,1,1". The PassLimit of 1 is what makes a single recorded play today
    // use a stage up in the sweep test.
    for (const std::string& id : ExpeditionPanel::ExpeditionSceneIDs) scenes += id + ",16,901,1,1\n";
    ASSERT_TRUE(SceneStaticData::InitStaticData(scenes, true));
    item_testing::Fill<ItemStaticData>("ID,TYPE\n3001,0\n");
    ActivityScreens::RegisterTypes();
    UseTexts({});
    GameControl* game = GameControl::Instance();
    game->StageControl = game->gameObject()->AddComponent<StageControl>();
  }
  // These lists and tables are static and would otherwise carry over into the next test; the base
  // is torn down last, mirroring set-up.
  void TearDown() override {
    LobbyToolBar::SaveLoadActions().clear();
    SceneStaticData::ResetForTests();
    ActivityStaticData::ResetForTests();
    ItemUITest::TearDown();
  }
  // The cast is unchecked, so it holds only while the default client is a RecordingHttpClient or a
  // class derived from it.
  static app_testing::RecordingHttpClient& Http() {
    return static_cast<app_testing::RecordingHttpClient&>(*AccountManager::DefaultHttpClient);
  }
  // The window after its first query, answered with that level and the
  // opponents of the first inEnemies levels.
  ExpeditionPanel* Open(int inLevel, int inEnemies = 15) {
    // The reply has to be stored before the window is shown, because the window sends its query by
    // itself once created. It carries no HP for any hero, which the tests of the HP bars rely on.
    Http().replies["ExpeditionHandler.QueryData"] =
        boost::json::parse(R"({"Info": {"Level": )" + std::to_string(inLevel) + R"(}, "Enemys": {"Enemys": [)" +
                           Enemies(inEnemies) + "]}}")
            .as_object();
    ExpeditionPanel* panel = nullptr;
    ExpeditionPanel::ShowPanel();
    // Waits for the record and not merely for the window: theExpeditionData stays null until the
    // answer is in, and the cards are drawn from it. The canvas may not exist yet on early passes,
    // hence the null checks.
    Until([&] {
      CanvasControl* canvas = CanvasControl::Instance();
      engine::GameObject* go = canvas ? canvas->gameObject() : nullptr;
      for (ExpeditionPanel* found : go ? go->GetComponentsInChildren<ExpeditionPanel>(false)
                                       : std::vector<ExpeditionPanel*>{})
        panel = found;
      return panel && panel->theExpeditionData;
    });
    // Null when no window turned up, so callers assert on it before use.
    return panel;
  }
  // Gives the levels whose arrow is switched on, in ascending order. activeSelf reads the arrow's
  // own switch, so an arrow under a hidden parent would still be listed.
  static std::vector<int> Arrows(const ExpeditionPanel& inPanel) {
    std::vector<int> shown;
    for (size_t i = 0; i < inPanel.StageList.size(); ++i)
      if (inPanel.StageList[i]->transform()->Find("Arrow")->gameObject()->activeSelf())
        shown.push_back(static_cast<int>(i));
    return shown;
  }
  // Replaces the whole subscription record, leaving every field but the level-3 one at its
  // default.
  static void Subscribe() {
    SubscriptionData data;
    data.BuySubscription_3 = true;
    GameControl::Instance()->AccountManager->SubscriptionManager->SubscriptionData = data;
  }
  // Appends a record without looking for an earlier one, so call it once per stage. inToday is the
  // number of plays counted against the stage's daily limit.
  static void Played(const std::string& inID, int inToday) {
    SceneData& record = Account().Scenes.emplace_back();
    record.SceneID = inID;
    record.StarString = "111";
    record.ToDayTimes = inToday;
  }
};

// Each digit is one marker's image index, marker 0 first. At level 6, markers 0 to 5 are passed
// and give 113113, with the 3s at special stages 2 and 5; markers 6 to 13 are ahead and give
// 00200200, with the 2s at 8 and 11. Marker 14 has images of its own: 4 until the level reaches
// 15, then 5.
TEST(ExpeditionMarkers, EachMarkerShowsItsKindAndWhetherItIsPassed) {
  struct Case {
    int level;
    const char* images;
  };
  for (const Case& c : {Case{0, "002002002002004"}, Case{6, "113113002002004"}, Case{14, "113113113113114"},
                        Case{15, "113113113113115"}}) {
    std::string seen;
    for (int marker = 0; marker < ExpeditionPanel::StageCount; ++marker)
      seen += std::to_string(ExpeditionPanel::GetStageImageIndex(marker, c.level));
    EXPECT_EQ(seen, c.images) << "level " << c.level;
  }
}

// Messages are matched exactly, case included: "Bag Full" has its own text, while "Bag full" falls
// through to the general network error, as does an empty message.
TEST(ExpeditionSweep, AFailedRequestShowsTheTextOfItsError) {
  struct Case {
    const char* message;
    const char* text;
  };
  for (const Case& c : {Case{"Energy not enough", "UI_MsgBox_EnergyNotEnough"}, Case{"Stage no open", "UI_MsgBox_StageNoOpen"},
                        Case{"Data error", "UI_MsgBox_DataError"}, Case{"Times not enough", "UI_MsgBox_TimesUsedUp"},
                        Case{"Bag Full", "UI_MsgBox_BagFull"}, Case{"Bag full", "UI_MsgBox_NetError"},
                        Case{"", "UI_MsgBox_NetError"}})
    EXPECT_EQ(ExpeditionPanel::MoppingUpErrorText(WWWError("E0002", c.message)), c.text) << c.message;
}

TEST_F(ExpeditionPanelTest, AtLevelZeroTheArrowIsOnTheFirstMarkerAndThereIsNothingToSweep) {
  ExpeditionPanel* panel = Open(0);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(Arrows(*panel), std::vector<int>{0});
  ExpeditionSceneUI& card = *panel->NowSceneUI;
  ASSERT_NE(card.SceneStaticData, nullptr);
  EXPECT_EQ(card.SceneStaticData->ID, "1980");
  EXPECT_EQ(card.AccountName->text, "E0");
  EXPECT_FALSE(card.Clear->activeSelf());
  EXPECT_TRUE(card.EnterButton->GetComponent<engine::Selectable>()->interactable);
  EXPECT_TRUE(card.RoleUIs[0]->gameObject()->activeSelf());
  // The reply holds no HP for this hero, and a hero of the current stage without an entry counts
  // as unhurt.
  EXPECT_FLOAT_EQ(card.RoleUIs[0]->HPBar->value(), 1.0f);

  // The same call is made twice to separate the two refusals: without a subscription it stays
  // silent, with one it reports that no stage is left to sweep.
  panel->OnMoppingUp();
  EXPECT_TRUE(OpenBoxTexts().empty()) << "no subscription record: nothing";
  Subscribe();
  panel->OnMoppingUp();
  EXPECT_EQ(OpenBoxTexts(), std::vector<std::string>{"UI_Subscription_MoppingTimesZero"});
}

TEST_F(ExpeditionPanelTest, AfterTheLastLevelTheCardShowsTheLastStagePassedAndNoArrow) {
  ExpeditionPanel* panel = Open(15);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Arrows(*panel).empty());
  ExpeditionSceneUI& card = *panel->NowSceneUI;
  ASSERT_NE(card.SceneStaticData, nullptr);
  EXPECT_EQ(card.SceneStaticData->ID, "1994");
  // Level 15 is one past the last index, so the card stays on 14, and the IDs run on from 1980:
  // 1980 + 14 = 1994.
  EXPECT_EQ(card.Level, 14);
  EXPECT_TRUE(card.Clear->activeSelf());
  EXPECT_FALSE(card.EnterButton->GetComponent<engine::Selectable>()->interactable);
  EXPECT_TRUE(card.RoleUIs[0]->DeadTip->activeSelf()) << "a passed stage's opponent is beaten";
}

TEST_F(ExpeditionPanelTest, AMarkerAheadWithoutAnOpponentShowsTheCardsUnknownForm) {
  // Opponents exist for levels 0 to 2 only, so stage 5 has none while stage 1 has one and is
  // already passed. Choosing 5 first and 1 afterwards also shows that the mask and the question
  // marks are taken back.
  ExpeditionPanel* panel = Open(2, 3);
  ASSERT_NE(panel, nullptr);
  panel->OnSceneSelect(5);
  ExpeditionSceneUI& card = *panel->NowSceneUI;
  EXPECT_EQ(card.SceneStaticData->ID, "1985");
  EXPECT_EQ(card.AccountName->text, "????");
  EXPECT_EQ(card.LevelText->text, "?");
  EXPECT_EQ(card.FightPoint->text, "????");
  EXPECT_TRUE(card.Mask->activeSelf());
  EXPECT_FALSE(card.Clear->activeSelf());
  panel->OnSceneSelect(1);
  EXPECT_EQ(card.AccountName->text, "E1");
  EXPECT_EQ(card.LevelText->text, "3");
  EXPECT_FALSE(card.Mask->activeSelf());
  EXPECT_TRUE(card.Clear->activeSelf());
}

TEST_F(ExpeditionPanelTest, ASweepStopsAtAStageUsedUpTodayWithoutAConfirmation) {
  // At level 3 the stages 0 to 2 are passed. The first two have no play today and 1982 has reached
  // its limit of 1, so the sweep counts 2 stages.
  ExpeditionPanel* panel = Open(3);
  ASSERT_NE(panel, nullptr);
  Subscribe();
  Played("1980", 0);
  Played("1981", 0);
  Played("1982", 1);
  engine::testing::LogCapture log;
  panel->OnMoppingUp();
  Frames(3);
  int checks = 0;
  // rfind with position 0 tests for a prefix, and the comparison adds 1 for a matching line and 0
  // otherwise.
  for (const auto& line : log.Lines()) checks += line.text.rfind("[ExpeditionPanel] sweep check", 0) == 0;
  EXPECT_EQ(checks, 2);
  const std::vector<std::string> boxes = OpenBoxTexts();
  EXPECT_NE(std::find(boxes.begin(), boxes.end(), "UI_Subscription_Expedition"), boxes.end());
  EXPECT_EQ(std::find(boxes.begin(), boxes.end(), "UI_Subscription_Agree"), boxes.end()) << "no confirmation";
}

TEST_F(ExpeditionPanelTest, AStageCardListEntryShowsItsStageAndMarksTheLargeCardsOne) {
  ExpeditionPanel* panel = Open(2);
  ASSERT_NE(panel, nullptr);
  engine::GameObject* entry = engine::GameObject::Create("Entry");
  auto* card = entry->AddComponent<ExpeditionSceneUI>();
  auto* toggle = entry->AddComponent<engine::Toggle>();
  struct Case {
    int index;
    const char* scene;
    const char* enemy;
    bool isLargeCards;
  };
  // One entry is drawn three times, as a recycled list row would be, so the toggle must be
  // switched off again after index 2. Index 2 is the large card's stage because the window was
  // opened at level 2.
  for (const Case& c : {Case{2, "1982", "E2", true}, Case{4, "1984", "E4", false}, Case{0, "1980", "E0", false}}) {
    panel->OnShowScene(entry->transform(), c.index);
    ASSERT_NE(card->SceneStaticData, nullptr);
    EXPECT_EQ(card->SceneStaticData->ID, c.scene);
    ASSERT_NE(card->AccountData, nullptr);
    EXPECT_EQ(card->AccountData->Info->Name, c.enemy);
    EXPECT_EQ(card->Level, c.index);
    EXPECT_EQ(toggle->isOn(), c.isLargeCards) << c.index;
    // The marked entry cannot be clicked, so the player cannot switch it off.
    EXPECT_EQ(toggle->interactable, !c.isLargeCards) << c.index;
  }
}

TEST_F(ExpeditionPanelTest, APickerRowDrawsTheHeroWithItsHPAndLocksAFallenOne) {
  RoleSettingUIControl::RegisterTypes();
  RoleSettingItem* picker = Make<RoleSettingItem>("UI/Role/RoleSettingItem");
  ASSERT_NE(picker, nullptr);
  auto* row = engine::GameObject::Create("Row")->AddComponent<ExpeditionRoleUI>();
  row->RoleSettingItem = picker;
  RoleData hero;
  hero.StaticID = "1";
  // The static data is null here; the picker row gets its hero from the role record alone.
  row->SetData(nullptr, 0.5f, nullptr, &hero);
  ASSERT_TRUE(picker->NowRoleInfo);
  EXPECT_EQ(picker->NowRoleInfo->FriendFightData.Role().StaticID, "1");
  EXPECT_EQ(picker->_Mode, RoleSettingUIControl::SettingMode::RoleWithHP_Expedition);
  EXPECT_TRUE(Shown(picker->HPBar));
  EXPECT_FLOAT_EQ(picker->HPBar->value(), 0.5f);
  EXPECT_FALSE(Shown(picker->Lock));

  // A fraction of exactly 0 already counts as fallen, and the lock takes the place of the bar.
  row->SetData(nullptr, 0.0f, nullptr, &hero);
  EXPECT_TRUE(Shown(picker->Lock));
  EXPECT_FALSE(Shown(picker->HPBar));

  row->SetData(nullptr, 1.0f, nullptr, nullptr);
  ASSERT_TRUE(picker->NowRoleInfo);
  EXPECT_TRUE(picker->NowRoleInfo->FriendFightData.Role().StaticID.empty()) << "no record: an empty hero";
  EXPECT_TRUE(Shown(picker->HPBar));

  row->SetNull();
  EXPECT_FALSE(Shown(picker->HPBar)) << "the empty row";
}

// The second of two sweep requests fails for a full bag.
class BagFullOnSecond : public app_testing::RecordingHttpClient {
 public:
  void request(const std::string& inRoute, const boost::json::object& inMsg, const RequestCallback& inCallBack) override {
    // The route is compared first, so other requests do not advance the counter. The failing
    // request is still added to sent, and its callback runs before request returns.
    if (inRoute == "StageHandler.EndGame" && ++endGames == 2) {
      sent.push_back({inRoute, inMsg});
      const WWWError failure("E0002", "Bag Full");
      inCallBack(&failure, nullptr);
      return;
    }
    RecordingHttpClient::request(inRoute, inMsg, inCallBack);
  }
  int endGames = 0;
};

TEST_F(ExpeditionPanelTest, AFailedSweepRequestStopsTheSweepAndShowsWhatCameBefore) {
  auto http = std::make_shared<BagFullOnSecond>();
  http->replies["StageHandler.EndGame"] =
      boost::json::parse(R"({"ItemList": [{"_id": "u1", "_StaticID": "3001", "Count": 2}]})").as_object();
  // The account's HttpManager holds a client of its own, so replacing the default alone would
  // leave its requests going to the old one.
  AccountManager::DefaultHttpClient = http;
  GameControl::Instance()->AccountManager->HttpManager->HttpClient = http;
  engine::testing::LogCapture log;
  GameControl::Instance()->StartCoroutine(ExpeditionPanel::MoppingUp(3));
  ASSERT_TRUE(Until([] { return ExtraRewardUIControl::IsShow(); }));
  EXPECT_EQ(http->endGames, 2) << "the third is not asked for";
  bool stopped = false;
  bool gathered = false;
  for (const auto& line : log.Lines()) {
    stopped |= line.text == "[ExpeditionPanel] sweep stopped: UI_MsgBox_BagFull";
    // The line names the 3 stages asked for, not the one that succeeded, and the single item is
    // the one list entry of the first answer, whose Count of 2 does not matter.
    gathered |= line.text == "[ExpeditionPanel] sweep of 3 stages: 1 items";
  }
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(gathered);
}

}  // namespace
