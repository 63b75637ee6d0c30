/*
 * Tests the login screen by loading the login scene and letting frames run against a prepared
 * GameControl. The fixture replaces the stage controller's hooks with ones that write their target
 * into a list, so a test reads where the player would have gone without a scene change. The cases
 * cover the first entry, the choice between lobby and first stage, the terms by edition, the
 * restart path and the progress bar. Since the screen polls, the tests wait with Until or a number
 * of frames before they check.
 */
#include "startup/screens/LoginUIControl.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/LogCapture.h"
#include "foundation/ui/NewLoadingPanel.h"
#include "startup/screens/ContractUIControl.h"
#include "startup/testing/LoginFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

using engine::testing::LogCapture;

namespace {

// Collects scene changes as text in entered: "lobby" for the lobby hook, "stage " plus the id for
// the level hook. Comparing the whole list also shows that the player was sent on just once.
class LoginScreen : public login_testing::LoginTest {
 protected:
  void SetUp() override {
    LoginTest::SetUp();
    auto& stage = LoginServices::Current().StageControl;
    stage.BackLobbyScene = [this] { entered.push_back("lobby"); };
    stage.LoadLevelAsync = [this](const std::string& id) { entered.push_back("stage " + id); };
  }

  // The login scene's screen, one frame after it started (it may have
  // hidden itself by then).
  LoginUIControl* LoadLoginScene() {
    // Null means that the screen never showed up, so callers that use the screen assert on the
    // result first. The search passes true to find the screen even after CoEnterGame has made its
    // object inactive.
    engine::SceneManager::LoadSceneAsync("login");
    if (!Until([] { return Shown<LoginUIControl>() != nullptr; })) return nullptr;
    Frames(1);
    return engine::GameObject::FindObjectOfType<LoginUIControl>(true);
  }

  // A signed-in account with these stage records.
  static void SignedIn(GameControl& game, std::vector<SceneData> scenes) {
    auto data = std::make_shared<AccountData>();
    data->Info = AccountInfo{};
    data->Info->_id = "a1";
    data->Info->Name = "Ann";
    data->Scenes = std::move(scenes);
    game.AccountManager->AccountData = data;
  }

  // Has to run before the screen reaches its terms check; otherwise the panel opens and the entry
  // waits for an answer.
  static void TermsAccepted() { engine::PlayerPrefs::SetInt(ContractUIControl::Key, 1); }

  std::vector<std::string> entered;
};

TEST_F(LoginScreen, TheFirstEntryStartsTheApplicationObjectAndEntersOnceItIsReady) {
  // With the hooks emptied, the entry ends in the logged error of EnterLobby or EnterFirstStage,
  // and that message is the sign the test waits for.
  LoginServices::Current().StageControl = {};
  TermsAccepted();
  ASSERT_TRUE(GameControl::IsNotInit_ForBot());
  LoginUIControl* screen = LoadLoginScene();
  ASSERT_NE(screen, nullptr);
  ASSERT_FALSE(GameControl::IsNotInit_ForBot()) << "the login screen made the application object";
  GameControl* game = GameControl::Instance();
  EXPECT_EQ(game->CurrentGameState(), GameControl::GameState::LoginState);
  EXPECT_TRUE(game->IsEnterLobbyByLogin);
  EXPECT_TRUE(screen->LoadingObject->activeSelf());
  EXPECT_TRUE(screen->ReloginButton->activeSelf());
  EXPECT_FALSE(screen->StartButton->activeSelf());
  EXPECT_FALSE(screen->OPButton->activeSelf());

  // The start-up is someone else's; here it stands still.
  game->StopAllCoroutines();
  // With the application object's tasks stopped, GameReady stays as the test sets it. The screen's
  // own coroutine runs on the screen and goes on polling. The account has no stage records, so the
  // entry would head for the first stage.
  SignedIn(*game, {});
  Frames(30);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "login") << "not ready yet";

  // Opened before GameReady is raised, so the error cannot be logged ahead of the capture.
  LogCapture log;
  game->GameReady = true;
  // Looked at every 0.2 s.
  ASSERT_TRUE(Until([&] { return log.Contains("no stage controller"); }, 0.4f));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "login") << "scene changes only through the controller";
}

// One set of stage records and the text expected in entered, written just as the fixture's hooks
// write it.
struct Entry {
  const char* name;
  std::vector<SceneData> scenes;
  const char* goesTo;
};
// GoogleTest finds this by argument type and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const Entry& c, std::ostream* os) { *os << c.name; }

class LoginEntry : public LoginScreen, public ::testing::WithParamInterface<Entry> {};

// The account and GameReady are in place before the scene loads, so the screen's first look at
// GameReady already succeeds and the test is left with the choice of scene alone.
TEST_P(LoginEntry, GoesToTheLobbyOnlyOnceTheFirstStageHasAStar) {
  TermsAccepted();
  GameControl* game = Game();
  SignedIn(*game, GetParam().scenes);
  game->GameReady = true;
  LoginUIControl* screen = LoadLoginScene();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(Until([&] { return !entered.empty(); }));
  EXPECT_THAT(entered, ::testing::ElementsAre(GetParam().goesTo));
  EXPECT_FALSE(screen->gameObject()->activeSelf());
  EXPECT_FALSE(screen->LoadingObject->activeSelf());
}

// The first case lists another stage without stars ahead of the starred stage "1", so taking the
// first record would fail it. The last has stars on stage "101" alone, which must not count for
// stage "1".
INSTANTIATE_TEST_SUITE_P(Records, LoginEntry,
                         ::testing::Values(Entry{"StarOnTheFirstStage", {{.SceneID = "101", .StarString = "000"}, {.SceneID = "1", .StarString = "110"}}, "lobby"},
                                           Entry{"NoStarOnTheFirstStage", {{.SceneID = "1", .StarString = "000", .ToDayTimes = 1}}, "stage 1"},
                                           Entry{"NoRecordOfTheFirstStage", {{.SceneID = "101", .StarString = "111"}}, "stage 1"}),
                         [](const auto& info) { return std::string(info.param.name); });

// acceptedBefore is the saved answer before the scene loads; shown is whether the panel must then
// appear.
struct Terms {
  const char* name;
  GameArea edition;
  bool acceptedBefore;
  bool shown;
};
void PrintTo(const Terms& c, std::ostream* os) { *os << c.name; }

class LoginTerms : public LoginScreen, public ::testing::WithParamInterface<Terms> {};

TEST_P(LoginTerms, AreAcceptedOnceWhereTheEditionAsks) {
  MiscSetting::Instance().GameArea = GetParam().edition;
  if (GetParam().acceptedBefore) TermsAccepted();
  GameControl* game = Game();
  SignedIn(*game, {});
  game->GameReady = true;
  LoadLoginScene();
  Frames(15);
  ASSERT_EQ(Shown<ContractUIControl>() != nullptr, GetParam().shown);
  if (GetParam().shown) {
    EXPECT_TRUE(entered.empty()) << "the game waits for the terms";
    EXPECT_TRUE(Shown<ContractUIControl>()->NoButton->gameObject()->activeSelf());
    Shown<ContractUIControl>()->OnOK();
    EXPECT_TRUE(ContractUIControl::IsAccepted());
  }
  // Acceptance is seen at the next poll, at most about 0.2 s away, so 0.4 s leaves room for one
  // full interval and the steps after it.
  ASSERT_TRUE(Until([&] { return !entered.empty(); }, 0.4f));
  EXPECT_EQ(Shown<ContractUIControl>(), nullptr);
}

// Korea runs without a saved acceptance and still expects no panel, which proves that the edition
// skips the terms and not an earlier answer.
INSTANTIATE_TEST_SUITE_P(Editions, LoginTerms,
                         ::testing::Values(Terms{"FirstTime", GameArea::Global, false, true},
                                           Terms{"AcceptedBefore", GameArea::Global, true, false},
                                           Terms{"Korea", GameArea::Korea, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginScreen, ComingBackSignsInAgainOnANewAccountRoot) {
  TermsAccepted();
  GameControl* game = Game();
  // The old account has a star on stage "1" and would go to the lobby. Ending at "stage 1"
  // therefore shows that the choice was made from the new account's data.
  SignedIn(*game, {{.SceneID = "1", .StarString = "100"}});
  game->GameReady = true;
  // Differs from the LoginState that CoStart sets, so the last check would notice if the
  // first-entry path had run instead.
  game->SetCurrentGameState(GameControl::GameState::LobbyState);
  // Holding the old data keeps its address in use, so new data cannot land there and pass for the
  // old in the pointer comparison below.
  const std::shared_ptr<AccountData> before = game->AccountManager->AccountData;
  GameControl::SetSavedDBID("1");
  GameControl::SetSavedID("a1");
  Servers({Server("1")});
  SignInAs("a1", "Ann");
  LoginUIControl::IsReEnter = true;

  LoadLoginScene();
  EXPECT_TRUE(NewLoadingPanel::IsShow()) << "the loading screen runs its bar out first";
  EXPECT_TRUE(server->Requests("AccountHandler.Login").empty());
  // Turns true once the account pointer differs from the old one, which the exchange of the
  // manager is enough to do. That exchange comes after the loading screen's callback, so the
  // loading screen must be gone by then.
  ASSERT_TRUE(Until([&] { return game->AccountManager->AccountData != before; }));
  EXPECT_FALSE(NewLoadingPanel::IsShow());
  ASSERT_TRUE(Until([&] { return !entered.empty(); }));
  EXPECT_THAT(entered, ::testing::ElementsAre("stage 1")) << "the new account has no stage records";
  EXPECT_TRUE(game->GameReady);
  EXPECT_EQ(server->Requests("AccountHandler.Login").size(), 1u);
  EXPECT_EQ(game->CurrentGameState(), GameControl::GameState::LobbyState) << "the restart keeps the game state";
}

TEST_F(LoginScreen, TheBarFollowsTheStartUpAndItsGroupGoesAtTheEnd) {
  GameControl* game = Game();
  LoginUIControl* screen = LoadLoginScene();
  ASSERT_NE(screen, nullptr);
  game->InitLoadProgress = 0.5f;
  Frames(3);
  // The bar starts at 0.01 and closes part of the gap each frame. With frames of 0.02 s it would
  // go 0.059, 0.103, 0.143, which is between the two bounds checked here.
  const float partway = screen->ProgressBar->fillAmount;
  EXPECT_GT(partway, 0.01f);
  EXPECT_LT(partway, 0.5f);
  game->InitLoadProgress = 1;
  Frames(1);
  // One frame is not enough for the smoothed value to reach 1, yet the group is hidden, because
  // Update compares InitLoadProgress and not LoadProgress.
  EXPECT_LT(screen->LoadProgress, 1.0f);
  EXPECT_FALSE(screen->LoadingObject->activeSelf()) << "hidden as the start-up reaches its end";
}

}  // namespace
