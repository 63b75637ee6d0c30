/*
 * Opens the reward screen for stages made up for each case and checks what it shows, what it sends
 * and where it leads. Most cases script the server's answer first, then Enter a stage and Open the
 * panel, because the report goes out as part of opening. Room battles call Show with a setting
 * themselves, and the back key test swaps in a server that holds the report until the test answers
 * it. Departures are read from the "LoadLevel!!!" line in the log.
 */
#include "battle/hud/results/EndGameRewardUIControl.h"

#include "app/AppServices.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/results/testing/EndGameFixture.h"
#include "engine/testing/LogCapture.h"
#include "foundation/core/BaseBitData.h"
#include "foundation/core/TextSource.h"
#include "foundation/ui/TextToggle.h"
#include "net/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using EButtonType = EndGameRewardUIControl::EButtonType;

// Holds every request until the test answers it.
class HeldServer : public HttpClient {
 public:
  // The address only satisfies the base constructor, as request is overridden and sends nothing.
  HeldServer() : HttpClient("127.0.0.1:9") {}
  void request(const std::string& inRoute, const boost::json::object&, const RequestCallback& inCallBack) override {
    // Callbacks of other routes are dropped without an answer, so held counts clear reports alone.
    if (inRoute == "StageHandler.EndGame") held.push_back(inCallBack);
  }
  std::vector<RequestCallback> held;
};

class EndGameReward : public endgame_testing::EndGameTest {
 protected:
  // The rows differ in what steers the buttons: N1 lists two next stages, OFF leads to a stage
  // bound to version 7, ACT belongs to an activity, and TOWER has a scene type that is not a
  // normal battle.
  void SetUp() override {
    EndGameTest::SetUp();
    // ID,Name,SceneType,NextID,CanReStart,Energy,EndGameUIText,Activity,HeroExpGained,VERSION_SWITCH
    Stages("S3,Three,1,N2,1,0,UI_Open_Pets,,50,\n"
           "1,First,1,N2,0,0,,,0,\n"
           "N1,Twelve,1,12-13,1,0,,,0,\n"
           "N2,Open,1,,1,0,,,0,\n"
           "OFF,Gate,1,LOCKED,1,0,,,0,\n"
           "LOCKED,Locked,1,,1,0,,,0,7\n"
           "ACT,Activity,1,N2,1,0,,A1,0,\n"
           "TOWER,Tower,10,N2,1,0,,,0,\n"
           "COOP,Coop,1,,1,0,,,0,\n");
  }

  // The panel arrives through a callback, so this waits up to 60 frames for it, then two more for
  // the reply and the filling. It can return null, which callers assert against.
  EndGameRewardUIControl* Open() {
    EndGameRewardUIControl::ShowPanel();
    Until([&] { return RewardPanel() != nullptr; }, 60);
    Frames(2);
    return RewardPanel();
  }

  // Reads the object's own flag, so a button counts as shown even while the panel around it is
  // hidden.
  static bool Shown(const engine::Ref<engine::GameObject>& inObject) { return inObject && inObject->activeSelf(); }
};

TEST_F(EndGameReward, NextIsOfferedOnlyForAnOpenNextStageOtherThanAfterStageOne) {
  struct Case {
    const char* stage;
    bool next;
  };
  // S3 leads to the open N2. Stage "1" leads there too but is ruled out by its id, OFF leads to a
  // locked stage, and N2 leads nowhere.
  for (const Case& c : {Case{"S3", true}, Case{"1", false}, Case{"OFF", false}, Case{"N2", false}}) {
    Enter(c.stage);
    EndGameRewardUIControl* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->NextButton), c.next) << c.stage;
    // Stage "1" is the one case whose row has CanReStart at 0. The std::string makes this a
    // comparison of text, not of pointers.
    EXPECT_EQ(Shown(panel->ReStartButton), c.stage != std::string("1")) << c.stage;
  }
}

TEST_F(EndGameReward, TheClearReportCarriesTheStarsTheAutoFightAndTheFriendAndClearsTheFriend) {
  auto* hud = engine::GameObject::Create("HUD")->AddComponent<BattleHUDControl>();
  hud->AIButton = engine::GameObject::Create("AI")->AddComponent<TextToggle>();
  // Switched on before the panel opens, as Show copies the button's state into the statistics it
  // sends.
  hud->AIButton->SetIsOn(true);
  battle->BattleHUDControl = hud;
  Enter("S3").HelpFriendName = "Bo";
  // Has to precede Open, which is when the report is sent.
  AnswerReport();
  EndGameRewardUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  const auto sent = server->Requests("StageHandler.EndGame");
  ASSERT_EQ(sent.size(), 1u);
  const boost::json::object& body = sent.front().body;
  EXPECT_EQ(body.at("SceneData").at("SceneID"), "S3");
  EXPECT_EQ(body.at("SceneData").at("StarString"), "101");
  EXPECT_EQ(body.at("UseFriendName"), "Bo");
  EXPECT_EQ(body.at("GetReward"), 1);
  EXPECT_EQ(body.at("StageFightLog").at("IsAutoFight"), 1);
  EXPECT_EQ(game->StageControl->CurrentLevelInfo->HelpFriendName, "") << "spent with the reply";
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(panel->ButtonObj));
  EXPECT_FALSE(Shown(panel->DamageObj));
  EXPECT_TRUE(Shown(panel->OpenSystemObj)) << "a first clear of a stage that opens a feature";
  EXPECT_TRUE(panel->FirstPassScene);
}

TEST_F(EndGameReward, TheAccountBarReadsTheShareOfTheNextLevelAndAFullBarWithoutOne) {
  // Level rows: 2 needs 0, 3 needs 300; there is no level 4.
  struct Case {
    int level;
    int exp;
    const char* text;
    float fill;
  };
  // Level 2 has 150 of the 300 that level 3 needs, so half. Level 3 has no next row, and level 1
  // has a next row that needs 0; both read as full.
  for (const Case& c : {Case{2, 150, "50%", 0.5f}, Case{3, 40, "100%", 1.0f}, Case{1, 70, "100%", 1.0f}}) {
    account->Info->Level = c.level;
    account->Info->Exp = c.exp;
    Enter("N2");
    AnswerReport();
    EndGameRewardUIControl* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->AccountExpText->text, c.text) << c.level;
    EXPECT_FLOAT_EQ(panel->AccountExpBar->fillAmount, c.fill) << c.level;
    EXPECT_EQ(panel->AccountLevelText->text, std::to_string(c.level));
    EXPECT_EQ(panel->AccountAddExpText->text, "") << "no experience gained: empty, not +0";
  }
}

TEST_F(EndGameReward, GainedExperienceCountsUpAndTheTeamRowsShowOnlyTheAccountsOwnHeroes) {
  RoleData hero;
  hero._id = "r1";
  hero.StaticID = "H1";
  hero.Class = 1;
  hero.Level = 2;
  hero.Exp = 200;
  account->RoleMap["H1"] = hero;
  // Both entries carry the ID H1, which the account owns, so only the name can keep the second one
  // off the screen.
  battle->StageMissionControl->P1 = EasyCharacterInfo{.Name = "Mira", .ID = "H1"};
  battle->StageMissionControl->AI1 = EasyCharacterInfo{.Name = "Bo", .ID = "H1"};
  Enter("S3");
  // This one entry serves twice: its count of 35 is the experience gained, and it is the single
  // item in the list.
  AnswerReport({{"ItemList", boost::json::array{boost::json::object{{"_StaticID", "12"}, {"Count", 35}}}}});
  EndGameRewardUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->RoleExpList.size(), 3u);
  EXPECT_TRUE(Shown(panel->RoleExpList[0]->MainObj));
  EXPECT_FALSE(Shown(panel->RoleExpList[1]->MainObj)) << "a friend's hero has no row";
  EXPECT_TRUE(Shown(panel->RoleExpList[1]->NoRoleObj));
  EXPECT_TRUE(Shown(panel->RoleExpList[2]->NoRoleObj));
  EXPECT_TRUE(Shown(panel->PetExpList[0]->NoRoleObj)) << "no pet in the team";
  // The label counts up over several frames, so the final text is waited for.
  ASSERT_TRUE(Until([&] { return panel->AccountAddExpText->text == "+35"; }, 600));
  EXPECT_EQ(panel->ItemScrollRect->totalCount, 1);
}

TEST_F(EndGameReward, EachButtonHandsTheLobbyItsFunctionKey) {
  struct Case {
    const char* stage;
    bool firstClear;
    EButtonType button;
    const char* key;
  };
  // Made directly and never shown: FunctionKey needs just the current stage and FirstPassScene,
  // which the loop sets.
  auto* panel = engine::GameObject::Create("Reward")->AddComponent<EndGameRewardUIControl>();
  // BackLobby moves on to stage 12 only after a first clear, while Next does so on a repeat as
  // well. N2 has no next stage and names itself. The activity stage keeps a key for ReStart alone,
  // and TOWER has none even for that.
  for (const Case& c : {Case{"N1", true, EButtonType::BackLobby, "NextStage-12"},
                        Case{"N1", false, EButtonType::BackLobby, "NextStage-N1"},
                        Case{"N1", false, EButtonType::Next, "NextStage-12"},
                        Case{"N2", true, EButtonType::Next, "NextStage-N2"},
                        Case{"N2", true, EButtonType::BackLobby, "NextStage-N2"},
                        Case{"N1", true, EButtonType::ReStart, "NextStage-N1"},
                        Case{"ACT", true, EButtonType::BackLobby, ""},
                        Case{"ACT", true, EButtonType::Next, ""},
                        Case{"ACT", true, EButtonType::ReStart, "NextStage-ACT"},
                        Case{"TOWER", true, EButtonType::ReStart, ""}}) {
    Enter(c.stage);
    panel->FirstPassScene = c.firstClear;
    EXPECT_EQ(panel->FunctionKey(c.button), c.key) << c.stage << " " << static_cast<int>(c.button);
  }
}

TEST_F(EndGameReward, LobbyLeavesForTheLobbyAndReStartReloadsAnActivityStage) {
  for (const auto& [button, scene] : {std::pair{EButtonType::BackLobby, "ID:, Name:lobby"}, std::pair{EButtonType::ReStart, "ID:ACT"}}) {
    Enter("ACT");
    EndGameRewardUIControl* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Created after Open, so it captures the scene load the button causes and not what came
    // before.
    engine::testing::LogCapture log;
    // Called directly, so the case does not depend on the button row being up. The empty key of an
    // activity stage must still reach the lobby.
    panel->OnClickButton(button);
    EXPECT_TRUE(log.Contains(std::string("LoadLevel!!! ") + scene)) << scene;
    EXPECT_FALSE(panel->gameObject()->activeSelf());
  }
}

TEST_F(EndGameReward, ARoomBattleSendsNothingAndItsCloseCallbackRunsBeforeTheSceneChange) {
  Enter("S3");
  EndGameRewardUIControl* panel = nullptr;
  // Goes through the base class because the panel's own ShowPanel would call Show without a
  // setting and send a report.
  EndGameRewardUIControl::UIPanel::ShowPanel([&](EndGameRewardUIControl* shown) { panel = shown; });
  ASSERT_TRUE(Until([&] { return panel != nullptr; }, 60));
  engine::testing::LogCapture log;
  bool closedBeforeLeaving = false;
  ActivityEndGameSetting setting;
  setting.SceneResultData = SceneResultData{};
  setting.SceneResultData->ItemList.resize(2);
  // The callback looks for the load line in the log, so it records true only if it runs before the
  // scene change.
  panel->Show(setting, [&] { closedBeforeLeaving = !log.Contains("LoadLevel!!!"); });
  Frames(2);
  EXPECT_TRUE(server->Requests("StageHandler.EndGame").empty());
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(panel->ItemScrollRect->totalCount, 2);
  ASSERT_TRUE(Shown(panel->ButtonObj));
  panel->OnClickLobby();
  EXPECT_TRUE(closedBeforeLeaving);
  EXPECT_TRUE(log.Contains("LoadLevel!!! ID:, Name:lobby"));
}

TEST_F(EndGameReward, ARoomThatEndedWithoutAResultStillOffersTheWayOut) {
  Enter("S3");
  EndGameRewardUIControl* panel = nullptr;
  EndGameRewardUIControl::UIPanel::ShowPanel([&](EndGameRewardUIControl* shown) { panel = shown; });
  ASSERT_TRUE(Until([&] { return panel != nullptr; }, 60));
  // The setting is there but holds no result, which is the path that puts up the buttons without
  // filling anything.
  panel->Show(ActivityEndGameSetting{}, nullptr);
  Frames(1);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(panel->ButtonObj));
}

TEST_F(EndGameReward, AFailedReportExplainsItselfAndItsBoxLeadsToTheLobby) {
  struct Case {
    const char* message;
    const char* text;
  };
  // The first message is the one with a text of its own; the second stands for any other failure
  // and gets the network text.
  for (const Case& c : {Case{"DamageError", "UI_Stage_DamageError"}, Case{"Time out", "UI_MsgBox_NetError"}}) {
    Enter("S3").HelpFriendName = "Bo";
    const std::string message = c.message;
    server->On("StageHandler.EndGame", [message](const boost::json::object&) {
      return login_testing::ScriptedServer::Answer(WWWError("E1", message));
    });
    EndGameRewardUIControl* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "no result to show";
    EXPECT_THAT(BoxTexts(), ::testing::ElementsAre(TextSource::Get(c.text))) << c.message;
    EXPECT_EQ(game->StageControl->CurrentLevelInfo->HelpFriendName, "");
    engine::testing::LogCapture log;
    // Closing the box runs its callback, which is what leads to the lobby here; no button is
    // pressed.
    MessageBoxControl::DestroyAllBox();
    Frames(2);
    EXPECT_TRUE(log.Contains("LoadLevel!!! ID:, Name:lobby")) << c.message;
  }
}

TEST_F(EndGameReward, TheBackKeyWaitsForTheButtonsAndALateReplyFindsNothingToFill) {
  EndGameScreens::Install();
  game->SetCurrentGameState(GameControl::GameState::BattleState);
  auto held = std::make_shared<HeldServer>();
  // Swapped in before the stage is entered, so the report sent by Open is held and not answered.
  game->AccountManager->HttpManager->HttpClient = held;
  Enter("S3");
  EndGameRewardUIControl* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(held->held.size(), 1u);
  // The panel itself is still inactive at this point, so the answer rests on the showing being
  // under way.
  EXPECT_TRUE(EndGameRewardUIControl::IsShowing()) << "the report is under way";
  engine::testing::LogCapture log;
  game->ProcessBackspace();
  Frames(1);
  EXPECT_FALSE(log.Contains("LoadLevel!!!")) << "no leaving before the result";

  boost::json::object reply{
      {"Scenes", boost::json::array{boost::json::object{{"SceneID", "S3"}, {"StarString", "101"}, {"ToDayTimes", 1}}}}};
  // Answered by hand; the frames after it let the panel fill and raise its button row.
  held->held.front()(nullptr, &reply);
  Frames(2);
  ASSERT_TRUE(Shown(panel->ButtonObj));
  game->ProcessBackspace();
  EXPECT_TRUE(log.Contains("LoadLevel!!! ID:, Name:lobby"));

  // A second showing whose reply comes after the scene went.
  Enter("S3").HelpFriendName = "Bo";
  EndGameRewardUIControl::ShowPanel();
  // No frames are needed this time: the panel is already registered, so the report goes out within
  // the call.
  ASSERT_EQ(held->held.size(), 2u);
  engine::Destroy(panel->gameObject());
  engine::Destroy(battle->gameObject());
  // Lets the destruction of both objects complete before the late reply arrives.
  Frames(1);
  held->held.back()(nullptr, &reply);
  // The friend is spent even though the reply found no panel to fill.
  EXPECT_EQ(game->StageControl->CurrentLevelInfo->HelpFriendName, "");
  EXPECT_TRUE(log.Contains("answered after the battle scene went"));
}

}  // namespace
