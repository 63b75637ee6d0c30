/*
 * Runs scene loads frame by frame against a fixture application and judges them by the active
 * scene, the controller's current description and the captured log. The fixture supplies a
 * signed-in account, a small stage table and registered scenes, so a test only has to make a
 * request and step frames until a scene or log line appears. Some tests skip loading and set the
 * current description directly, because the getters and the next-stage lookup work from it alone.
 * Hooks, table, scene registrations and login services are process-wide, so the fixture clears
 * them around each test.
 */
#include "app/LoginServices.h"
#include "app/testing/AppTestFixture.h"
#include "battle/stage/StageControl.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/WallClock.h"
#include "engine/scenes/SceneManager.h"
#include "foundation/core/TimeHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::testing::LogCapture;

// The application object with its stage controller as the game installs it,
// signed in as account "U9" and ready, its start-up stopped; "login" and
// "lobby" are scenes, the stages' battle scenes are not (yet). Stage 101
// leads to 102; 102 leads nowhere; 103 bars a hero; A1 belongs to an
// activity.
class StageControlTest : public app_testing::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    GameServices::InstallStage();
    engine::SceneManager::Register("login", [](engine::Scene&) {});
    engine::SceneManager::Register("lobby", [](engine::Scene&) {});
    SceneStaticData::ClearStaticData();
    // All four rows name battle_forest, which is not registered as a scene, so loading any of them
    // ends in the failure path. Row 102 leaves LevelDesign empty and lists two designs joined by a
    // dash, which is why its pick can be either one. The fatal assertion keeps a test from running
    // on a half-filled table.
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,LevelName,LevelDesign,RandomLevelDesigns,SceneType,NextID,Activity\n"
        "101,battle_forest,LD_101,,1,102,\n"
        "102,battle_forest,,LD_102a-LD_102b,1,,\n"
        "103,battle_forest,LD_103,,1,,\n"
        "104,battle_forest,LD_104,,1,103,\n",
        true));
    game = GameControl::Instance();
    // Tests step frames themselves, so start-up tasks left running would advance in the same
    // frames and could mix their work with the load under test.
    game->StopAllCoroutines();
    auto data = std::make_shared<AccountData>();
    data->Info->_id = "U9";
    // Room in the bag, so the entry checks let the stages through.
    data->Info->AddBagCount = 100;
    game->AccountManager->AccountData = data;
    // Requests made before this flag is set are dropped, so without it no test could start a load.
    game->GameReady = true;
    StageControl::Neighbours = {};
  }
  void TearDown() override {
    StageControl::Neighbours = {};
    SceneStaticData::ClearStaticData();
    engine::SceneManager::ClearRegistrations();
    LoginServices::Reset();
    AppTest::TearDown();
  }

  StageControl& Stage() { return *game->StageControl; }
  static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name(); }
  // Looks at the condition before each frame and once more after the last, so a result reached by
  // the final step still counts, and a condition already true steps nothing. At 1/30 second a
  // frame, a limit of 400 gives a load about 13 simulated seconds.
  bool RunUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; ++i) {
      if (done()) return true;
      rt().Step(1.0f / 30.0f);
    }
    return done();
  }
  // Reduces the log to the known step marks in the order they were written. A step that runs twice
  // appears twice, so an exact comparison catches repeats as well as wrong order.
  static std::vector<std::string> Steps(const LogCapture& log) {
    static const std::vector<std::string> marks = {"LoadLevel!!!", "Block Fadein", "Unload All AssetBundle",
                                                   "GC.Collect", "Loading Show", "Block Fadeout",
                                                   "LoadSceneAsync_", "Load Scene Finish!"};
    std::vector<std::string> seen;
    for (const auto& line : log.Lines())
      for (const std::string& mark : marks)
        if (line.text.find(mark) != std::string::npos) seen.push_back(mark);
    return seen;
  }

  GameControl* game = nullptr;
};

TEST_F(StageControlTest, TheApplicationObjectCarriesTheControllerAndTheLoginHooksReachIt) {
  ASSERT_TRUE(game->StageControl);
  EXPECT_EQ(StageControl::Current(), game->StageControl.get());
  ASSERT_TRUE(LoginServices::Current().StageControl.BackLobbyScene);
  LoginServices::Current().StageControl.BackLobbyScene();
  ASSERT_TRUE(RunUntil([] { return ActiveScene() == "lobby"; }, 400));
  EXPECT_EQ(Stage().CurrentLevelInfo->LevelName, "lobby");
  // The lobby has no stage row, so its description carries no stage id.
  EXPECT_TRUE(Stage().CurrentLevelInfo->SceneStaticID.empty());
}

TEST_F(StageControlTest, TheTeamIsRememberedPerAccountAndTheActivityMarkPerDay) {
  StageControl::SetLastP1Genre("7");
  StageControl::SetLastH2Genre("9");
  StageControl::SetLastTeamSet(2);
  // The stored key is the account id followed by the choice's key text, here U9 and LastP1Genre.
  EXPECT_EQ(engine::PlayerPrefs::GetString("U9LastP1Genre"), "7");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("U9LastTeamIndex"), 2);
  // P1 and H2 are set while P2 and H1 are not; the unset ones are left out and the team order is
  // kept.
  EXPECT_THAT(StageControl::GetCharacterGenres(), ::testing::ElementsAre("7", "9"));
  // Changing the id changes the key that is read, and nothing was ever saved under V1.
  game->AccountData()->Info->_id = "V1";
  EXPECT_EQ(StageControl::LastP1Genre(), "") << "another account has its own team";

  engine::WallClock::Set(DateTime(2026, 3, 1, 10, 0, 0).ToSysTime());
  StageControl::SetEnterAcitivityToday("A1");
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("AcitivityEnterKeyA1"));
  EXPECT_TRUE(StageControl::IsEnterActivityToday("A1"));
  EXPECT_FALSE(StageControl::IsEnterActivityToday("A2"));
  engine::WallClock::Set(DateTime(2026, 3, 2, 10, 0, 0).ToSysTime());
  // The mark from the day before is still stored, but its date no longer matches the clock, so it
  // expires without being deleted.
  EXPECT_FALSE(StageControl::IsEnterActivityToday("A1")) << "a new day on the game clock, with no write";
}

TEST_F(StageControlTest, TheStepsRunInOrderAndARestartKeepsBundlesAndCache) {
  LogCapture log;
  Stage().BackLobbyScene("OpenShop");
  ASSERT_TRUE(RunUntil([&] { return log.Contains("Load Scene Finish! lobby"); }, 400));
  EXPECT_THAT(Steps(log), ::testing::ElementsAre("LoadLevel!!!", "Block Fadein", "Unload All AssetBundle",
                                                 "GC.Collect", "Loading Show", "Block Fadeout", "LoadSceneAsync_",
                                                 "Load Scene Finish!"));
  EXPECT_EQ(Stage().OpenUIFunction(), "OpenShop");
  EXPECT_FLOAT_EQ(Stage().LoadProgress, 1.0f);

  // A second capture is needed because the first already holds the bundle unload of the full load,
  // which the restart must not repeat.
  LogCapture restart;
  Stage().ReloadNowScene("");
  ASSERT_TRUE(RunUntil([&] { return restart.Contains("Load Scene Finish! lobby"); }, 400));
  EXPECT_FALSE(restart.Contains("Unload All AssetBundle"));
  EXPECT_TRUE(restart.Contains("GC.Collect"));
}

// Every frame of a load, from its acceptance to its end, another request
// comes in; none of them starts a load of its own.
TEST_F(StageControlTest, ASecondRequestDuringAnyStepIsDropped) {
  LogCapture log;
  Stage().BackLobbyScene();
  const std::shared_ptr<LoadLevelInfo> first = Stage().CurrentLevelInfo;
  int frames = 0;
  // The frame limit ends the loop if the load never finishes; the assertion after it then reports
  // that.
  while (!log.Contains("Load Scene Finish! lobby") && frames++ < 400) {
    Stage().BackToLogin();
    EXPECT_EQ(Stage().CurrentLevelInfo, first) << "frame " << frames;
    rt().Step(1.0f / 30.0f);
  }
  ASSERT_TRUE(log.Contains("Load Scene Finish! lobby"));
  EXPECT_EQ(ActiveScene(), "lobby");
  // A request is logged before it is refused, so equal counts mean every login request was
  // dropped. The accepted request names the lobby and is not counted.
  EXPECT_EQ(log.Count("LoadLevel!!! ID:, Name:login"), log.Count("dropped: another scene load is running"));
  // Equal counts would also hold at zero, so this proves that requests really arrived during the
  // load.
  EXPECT_GT(log.Count("dropped: another scene load is running"), 10);
  EXPECT_EQ(log.Count("Block Fadein"), 1);
}

TEST_F(StageControlTest, NothingLoadsBeforeTheGameIsReady) {
  game->GameReady = false;
  LogCapture log;
  Stage().BackLobbyScene();
  // A refused request leaves the description untouched, so it is still null, although the request
  // itself is logged.
  EXPECT_EQ(Stage().CurrentLevelInfo, nullptr);
  EXPECT_TRUE(log.Contains("LoadLevel!!! ID:, Name:lobby"));
}

TEST_F(StageControlTest, AStageThatFailsToLoadReturnsToTheLobbyAndAFailedLobbyToTheLogin) {
  LogCapture log;
  Stage().LoadLevelAsync(std::make_shared<LoadLevelInfo>("101"), NewLoadingPanel::LoadingType::TeachingMode);
  // The description is already in place when the call returns, before any frame is stepped.
  EXPECT_EQ(Stage().CurrentLevelInfo->LevelName, "battle_forest");
  // The limit is higher here because two loads run in a row: the failing stage, then the lobby.
  ASSERT_TRUE(RunUntil([&] { return log.Contains("Load Scene Finish! lobby"); }, 600));
  EXPECT_TRUE(log.Contains("scene 'battle_forest' failed to load"));
  EXPECT_EQ(ActiveScene(), "lobby");
  EXPECT_FALSE(Stage().IsLoadLevelAsync);

  // Clearing removes every scene, so the login is registered again as the last fallback while the
  // lobby is now bound to fail.
  engine::SceneManager::ClearRegistrations();
  engine::SceneManager::Register("login", [](engine::Scene&) {});
  Stage().BackLobbyScene();
  ASSERT_TRUE(RunUntil([] { return ActiveScene() == "login"; }, 600));
  EXPECT_TRUE(log.Contains("the lobby failed to load: back to the login"));
}

TEST_F(StageControlTest, AStageIdWithoutARowLoadsNothing) {
  LogCapture log;
  Stage().LoadLevelAsync(std::make_shared<LoadLevelInfo>("999"), NewLoadingPanel::LoadingType::Random);
  EXPECT_EQ(Stage().CurrentLevelInfo, nullptr);
  EXPECT_TRUE(log.Contains("stage '999' has no stage row"));
  // The refusal must also release the busy state, otherwise this and every later request would be
  // dropped.
  Stage().BackLobbyScene();
  ASSERT_TRUE(RunUntil([] { return ActiveScene() == "lobby"; }, 400)) << "the loader is not left busy";
}

TEST_F(StageControlTest, TheNextStageNeedsARowAndAllowsEveryHero) {
  std::vector<std::pair<std::string, std::string>> boxes;
  // Answers Yes at once, so code waiting for the box to close continues within the same call.
  services().MessageBoxControl.ShowMessage = [&](const std::string& title, const std::string& content,
                                                 std::function<void(MessageBoxResult)> closed, bool, bool) {
    boxes.emplace_back(title, content);
    if (closed) closed(MessageBoxResult::Yes);
  };
  // Stage 102 has an empty NextID, so asking for the next stage shows the message and then returns
  // to the lobby.
  Stage().CurrentLevelInfo = std::make_shared<LoadLevelInfo>("102");
  Stage().LoadNextScene("Back");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes.front(), (std::pair<std::string, std::string>{"UI_MsgBox_Msg", "UI_MsgBox_NoNextScene"}));
  LogCapture log;
  ASSERT_TRUE(RunUntil([&] { return log.Contains("Load Scene Finish! lobby"); }, 400));
  EXPECT_EQ(Stage().OpenUIFunction(), "Back");

  StageControl::SetLastP1Genre("7");
  Stage().CurrentLevelInfo = std::make_shared<LoadLevelInfo>("101");
  Stage().LoadNextScene("");
  // Row 101 names 102 as its NextID; the new description is current as soon as the call returns,
  // and its id is saved as the last scene.
  EXPECT_EQ(Stage().CurrentLevelInfo->SceneStaticID, "102");
  EXPECT_EQ(StageControl::LastSceneID(), "102");
  EXPECT_TRUE(Stage().CurrentLevelInfo->Roles.empty()) << "a hero the account does not own is skipped";
}

TEST_F(StageControlTest, TheRoomsLevelDesignIsTakenOnlyWhenItIsOneOfTheStages) {
  std::string room;
  // Hands out the name and empties it in one step, as the hook's contract requires, so a second
  // read finds no room design.
  StageControl::Neighbours.TakeRoomLevelDesign = [&] { return std::exchange(room, std::string()); };
  EXPECT_EQ(Stage().NowLevelDesign(), "") << "no description";
  Stage().CurrentLevelInfo = std::make_shared<LoadLevelInfo>("102");
  room = "LD_102b";
  EXPECT_EQ(Stage().NowLevelDesign(), "LD_102b");
  EXPECT_THAT(Stage().NowLevelDesign(), ::testing::AnyOf("LD_102a", "LD_102b")) << "taken once, then the row's pick";
  LogCapture log;
  room = "../../secret";
  // The name is not among row 102's designs, so it is logged and ignored, and the row's own pick
  // is used.
  EXPECT_THAT(Stage().NowLevelDesign(), ::testing::AnyOf("LD_102a", "LD_102b"));
  EXPECT_TRUE(log.Contains("is not one of stage '102'"));
}

TEST_F(StageControlTest, HeroSwitchingIsBarredWithFewHeroesOrAFixedStage) {
  EXPECT_TRUE(Stage().IsNoChangeHelper()) << "no description";
  Stage().CurrentLevelInfo = std::make_shared<LoadLevelInfo>("101");
  EXPECT_TRUE(Stage().IsNoChangeHelper()) << "fewer than two heroes";
  // Only the number of heroes matters here, so default entries are enough to lift the bar.
  Stage().CurrentLevelInfo->Roles.resize(2);
  EXPECT_FALSE(Stage().IsNoChangeHelper());
  Stage().CurrentLevelInfo->BattleBuff->ChangeRoleCD = 3;
  Stage().CurrentLevelInfo->BattleBuff->UseSTAItem = true;
  EXPECT_FLOAT_EQ(Stage().GetChangeCDTime(), 3.0f);
  EXPECT_EQ(Stage().UseItems(), "52-");
}

}  // namespace
