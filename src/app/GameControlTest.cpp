/*
 * Checks the application object itself: its single instance, the order of its initialisation, its
 * per-frame work, and its helpers for versions, timing, saved preferences and hero slots. The
 * first access to the instance runs initialisation, so preferences and most scripted services are
 * set before it. Tests then either call a method directly or set GameReady and step frames, which
 * lets the per-frame update do the work. Account level and battle state are shared between several
 * tests through the fixture's helpers.
 */
#include "app/GameControl.h"

#include "app/testing/AppTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Time.h"
#include "foundation/resources/FileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

using app_testing::AppTest;
using engine::testing::LogCapture;
using ::testing::ElementsAre;

namespace {

// Run as in the editor: the start-up loads its tables from the resources and
// reaches the login stage at once.
class GameControlTest : public AppTest {
 protected:
  // The platform is set after the base fixture's SetUp and before the object exists. A test that
  // needs another platform overrides it in its own body, also before the first access.
  void SetUp() override {
    AppTest::SetUp();
    engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
  }

  // Signs an account in at the given level.
  void SignIn(GameControl& game, int level) {
    // Builds a fresh account record and puts it in place directly, without any login request.
    // Until this is called the game has no account to look at.
    AccountInfo info;
    info._id = "acc-1";
    info.Name = "Hero";
    info.Level = level;
    game.AccountManager->AccountData = std::make_shared<AccountData>();
    game.AccountManager->AccountData->Info = info;
  }
  // Writes through the account record, so SignIn must have come first.
  void SetLevel(GameControl& game, int level) { game.AccountManager->AccountData->Info->Level = level; }

  // The from and to levels of each level-up panel shown, in order.
  std::vector<std::pair<int, int>> panels;
  // Read by the script each time it is asked, so a test can enter and leave battle between two
  // steps.
  bool inBattle = false;

  // Not part of SetUp, so a test has to call it before relying on panels or inBattle.
  void ScriptLevelUp() {
    services().LevelUpCheckUIControl.ShowPanel = [this](int from, int to) { panels.emplace_back(from, to); };
    services().BattleStageControl.Exists = [this] { return inBattle; };
  }
};

TEST_F(GameControlTest, FirstAccessCreatesOneKeptObjectAndDestroysAStrayCopy) {
  // The stray exists before the first access, so creating the real instance has to cope with a
  // component that is already in the scene.
  engine::GameObject* strayObject = engine::GameObject::Create("PlacedByHand");
  strayObject->AddComponent<GameControl>();
  LogCapture log;

  // The stray copy does not count as the instance.
  EXPECT_TRUE(GameControl::IsNotInit_ForBot());
  GameControl* first = GameControl::Instance();
  GameControl* second = GameControl::Instance();
  EXPECT_EQ(first, second);
  EXPECT_FALSE(GameControl::IsNotInit_ForBot());
  EXPECT_TRUE(strayObject->IsDestroying());
  EXPECT_EQ(first->gameObject()->name(), "GameControl");
  // Living in the persistent scene is what lets the object survive the scene change further down.
  EXPECT_EQ(first->gameObject()->scene(), &rt().persistentScene());

  // Destruction is only marked until a frame runs; after this step the stray is gone and one
  // component is left, inactive objects included.
  rt().Step(1.0f / 30);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<GameControl>(true).size(), 1u);
  // The stray must not run the initialisation as well, or the log line and the OpenApp report
  // would appear twice.
  EXPECT_EQ(log.Count("[GameControl] Init"), 1);
  const auto steps = http->LoginSteps();
  EXPECT_EQ(std::count(steps.begin(), steps.end(), "OpenApp"), 1);

  // The object outlives a scene change.
  rt().ReplaceActiveScene("lobby");
  EXPECT_EQ(GameControl::Instance(), first);
  EXPECT_EQ(log.Count("[GameControl] Init"), 1);
}

TEST_F(GameControlTest, InitRunsItsStepsInOrder) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  // Preferences are read during initialisation, so all of them are stored before the first access.
  engine::PlayerPrefs::SetInt("FPS", 1);
  engine::PlayerPrefs::SetInt("IsShowLL_Sprite", 0);
  engine::PlayerPrefs::SetInt("SmartJoystick", 1);
  engine::PlayerPrefs::SetInt("Language", static_cast<int>(Languages::THA));
  std::vector<std::string> events;
  services().LocalizationText.SetLanguage = [&](Languages l) {
    events.push_back("language " + std::to_string(static_cast<int>(l)));
  };
  services().GameControl.AddControllers = [&](GameControl&) { events.push_back("controllers"); };
  services().GamePatchControl.Create = [&] {
    events.push_back("patch controller");
    return std::shared_ptr<GamePatchControl>();
  };
  services().AnalysisEventManager.StartEvent = [&] { events.push_back("analytics"); };
  http->onRequest = [&](const std::string& route, const boost::json::object&) { events.push_back(route); };
  // The start-up task asks for this path early on, which makes the call a marker for the moment
  // the task begins. The returned path names nothing, so no file is found there.
  services().GamePatchControl.GetPatchStreamingPath = [&](std::string_view) {
    events.push_back("start-up task");
    return dataDir() / "none";
  };
  LogCapture log;

  GameControl* game = GameControl::Instance();

  // The language is set twice: once at the start of initialisation and again by the start-up task.
  // 8 is the number of the stored language, THA. Later events depend on the start-up and are not
  // compared.
  EXPECT_THAT(std::vector<std::string>(events.begin(), events.begin() + 7),
              ElementsAre("language 8", "controllers", "patch controller", "analytics", "AccountHandler.LoginLog",
                          "start-up task", "language 8"));
  EXPECT_EQ(http->LoginSteps().front(), "OpenApp");
  const std::vector<float> progress = ProgressValues(log);
  ASSERT_GE(progress.size(), 3u);
  EXPECT_THAT(std::vector<float>(progress.begin(), progress.begin() + 3), ElementsAre(0.01f, 0.05f, 0.1f));
  EXPECT_TRUE(game->IsInit);
  // Initialised is not the same as ready: the per-frame work stays off until GameReady is set.
  EXPECT_FALSE(game->GameReady);
  EXPECT_NE(GameControl::DataAnalysis, nullptr);
  EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
  // The phone rate; in the editor the target is 1000, as the analytics test checks.
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
  EXPECT_TRUE(game->IsShowFPS);
  // The switch is copied into the resource loader, so both copies have to agree with the stored 0.
  EXPECT_FALSE(FileSystem::LoadingLog.IsShowLL_Sprite) << "the resource loader's copy";
  EXPECT_FALSE(game->IsShowLL_Sprite);
  // Nothing was stored for this switch, so this is its default value.
  EXPECT_TRUE(game->IsShowLL_GameObject);
  EXPECT_TRUE(game->IsSmartJoystickControl);
  EXPECT_GE(game->LastLoginTime.Year(), 2000);
  EXPECT_EQ(http->Routes("AccountHandler.LoginLog")[0].body.at("DeviceID").as_string(), "headless-desktop");

  // The transport's failure hooks are in place before the first request.
  WWWManager* www = WWWManager::Instance();
  ASSERT_NE(www, nullptr);
  EXPECT_EQ(www->gameObject(), game->gameObject());
  // All three have to be set, since the login report sent during initialisation already goes
  // through this transport.
  EXPECT_TRUE(www->ErrorCallback && www->ServerShutdownCallback && www->LockAccountCallback);
}

TEST_F(GameControlTest, AnalyticsStartsOnlyOutsideTheEditor) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Editor);
  int started = 0;
  services().AnalysisEventManager.StartEvent = [&] { ++started; };
  GameControl::Instance();
  EXPECT_EQ(started, 0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 1000);
}

// Runs the same kind of frame before and after GameReady. Before it only the back key may have an
// effect; after it the play time, the level check, the report and the overlays join in.
TEST_F(GameControlTest, BackKeyIsHandledInEveryStateAndTheRestWaitsForGameReady) {
  ScriptLevelUp();
  std::vector<std::string> overlays;
  services().Debug.PrintLogShow = [&] { overlays.push_back("log shown"); };
  services().Debug.PrintLogClear = [&] { overlays.push_back("log cleared"); };
  services().Debug.DebugInfoShow = [&] { overlays.push_back("fps shown"); };
  GameControl* game = GameControl::Instance();
  SignIn(*game, 5);
  LogCapture log;

  rt().input().TapKey(engine::KeyCode::Escape);
  rt().RunFrames(3);
  EXPECT_EQ(log.Count("[GameControl] back key in NoneState"), 1);
  // Zero values show that the time and level steps were skipped, although an account with level 5
  // is already signed in.
  EXPECT_EQ(game->AccountManager->GameTime, 0);
  EXPECT_EQ(game->LastAccountLevel, 0);
  EXPECT_TRUE(http->Routes("AccountHandler.DataAnalysis").empty());
  EXPECT_TRUE(overlays.empty());

  game->GameReady = true;
  game->SetCurrentGameState(GameControl::GameState::LobbyState);
  rt().Step(1.0f / 30);
  EXPECT_FLOAT_EQ(game->AccountManager->GameTime, engine::Time::unscaledTime());
  // The first ready frame only takes the level over; no panel is shown for going from 0 to 5.
  EXPECT_EQ(game->LastAccountLevel, 5);
  EXPECT_EQ(http->Routes("AccountHandler.DataAnalysis").size(), 1u);

  // The back key comes before the level check in the same frame.
  SetLevel(*game, 6);
  rt().input().TapKey(engine::KeyCode::Escape);
  rt().input().TapKey(engine::KeyCode::F1);
  rt().Step(1.0f / 30);
  ASSERT_EQ(panels.size(), 1u);
  const auto lines = log.Lines();
  const auto back = std::find_if(lines.begin(), lines.end(),
                                 [](const auto& l) { return l.text == "[GameControl] back key in LobbyState"; });
  const auto level = std::find_if(lines.begin(), lines.end(),
                                  [](const auto& l) { return l.text == "[GameControl] level up 5 -> 6"; });
  ASSERT_NE(back, lines.end());
  ASSERT_NE(level, lines.end());
  EXPECT_LT(back - lines.begin(), level - lines.begin());

  // F1 switched the loading log on (stored and mirrored); F2 empties it.
  EXPECT_TRUE(game->CustomSetting->IsShowLoadingLog());
  EXPECT_TRUE(game->IsShowLoadingLog);
  EXPECT_THAT(overlays, ElementsAre("log shown"));
  rt().input().TapKey(engine::KeyCode::F2);
  game->CustomSetting->SetIsShowFPS(true);
  rt().Step(1.0f / 30);
  // The log is drawn again in each frame while it is switched on, hence the second entry. The
  // clear comes after the draw in the frame that F2 is pressed, and the frame-rate display
  // follows.
  EXPECT_THAT(overlays, ElementsAre("log shown", "log shown", "log cleared", "fps shown"));
}

// Calls the check directly instead of stepping frames, so each rise is looked at exactly when the
// test wants it. The object is not ready, so the per-frame check does not interfere.
TEST_F(GameControlTest, LevelUpPanelRules) {
  ScriptLevelUp();
  std::vector<std::pair<int, int>> reported;
  int sdkReports = 0;
  services().AnalysisEventManager.LevelUpEvent = [&](int from, int to) { reported.emplace_back(from, to); };
  services().TaskelSDKControl.TaskelSendRoleInfo = [&](const std::string& key) {
    EXPECT_EQ(key, "levelup");
    ++sdkReports;
  };
  GameControl* game = GameControl::Instance();
  game->CheckAccountLevel();  // no account yet: nothing to look at
  SignIn(*game, 5);

  game->CheckAccountLevel();
  EXPECT_TRUE(panels.empty()) << "the first sight of the account shows nothing";
  EXPECT_EQ(game->LastAccountLevel, 5);

  SetLevel(*game, 8);
  game->CheckAccountLevel();
  game->CheckAccountLevel();
  // A rise of several levels gives one panel covering all of them, and the second check finds
  // nothing new.
  EXPECT_THAT(panels, ElementsAre(std::pair(5, 8)));
  EXPECT_EQ(game->LastAccountLevel, 8);

  // In battle the panel waits, and holds every further rise back.
  inBattle = true;
  SetLevel(*game, 9);
  game->CheckAccountLevel();
  SetLevel(*game, 11);
  game->CheckAccountLevel();
  EXPECT_EQ(panels.size(), 1u);
  EXPECT_TRUE(game->IsLevelUpPending());
  // The rise to 9 was taken over and its panel is pending. The rise to 11 is not taken over while
  // it waits, so it is not lost but is found by a later check.
  EXPECT_EQ(game->LastAccountLevel, 9);

  // The lobby taking over shows it; the next check catches up on the rest.
  inBattle = false;
  game->SetCurrentGameState(GameControl::GameState::LobbyState);
  game->ShowLevelUpUI();
  EXPECT_THAT(panels, ElementsAre(std::pair(5, 8), std::pair(8, 9)));
  EXPECT_FALSE(game->IsLevelUpPending());
  // Compares 11 with the remembered 9 and gives the last panel, 9 to 11.
  game->CheckAccountLevel();
  EXPECT_THAT(panels, ElementsAre(std::pair(5, 8), std::pair(8, 9), std::pair(9, 11)));
  // The reports match the panels pair for pair, so a rise held back in battle is neither lost nor
  // reported twice.
  EXPECT_THAT(reported, ElementsAre(std::pair(5, 8), std::pair(8, 9), std::pair(9, 11)));
  EXPECT_EQ(sdkReports, 3);
}

TEST_F(GameControlTest, PlayTimeReportFollowsTheFixedStepAndWaitsOutBattles) {
  ScriptLevelUp();
  std::vector<int> reportFrames;
  GameControl* game = GameControl::Instance();
  SignIn(*game, 3);
  // Installed after the instance was created; the game is not ready yet, so no report can have
  // gone out before the hook is in place.
  http->onRequest = [&](const std::string& route, const boost::json::object&) {
    if (route == "AccountHandler.DataAnalysis") reportFrames.push_back(engine::Time::frameCount());
  };
  // Gives the first report a count that can be told from zero.
  GameControl::DataAnalysis->QuestUICount.ToQuestCount_ByQuest = 4;
  ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
  game->GameReady = true;
  const int start = engine::Time::frameCount();

  // Enough frames for reports at about 1, 3001 and 6001 after the start, and too few for a fourth.
  rt().RunFrames(6005);
  ASSERT_EQ(reportFrames.size(), 3u);
  EXPECT_EQ(reportFrames[0], start + 1) << "the first report goes out on the first ready frame";
  // 3000 frames of 1/30 s are 100 s, or 5000 fixed steps of 0.02 s. One frame of slack allows for
  // how the fixed steps fall into the frames.
  EXPECT_NEAR(reportFrames[1] - reportFrames[0], 3000, 1);
  EXPECT_NEAR(reportFrames[2] - reportFrames[1], 3000, 1);

  const auto reports = http->Routes("AccountHandler.DataAnalysis");
  EXPECT_EQ(reports[0].body.at("AID").as_string(), "acc-1");
  EXPECT_EQ(reports[0].body.at("QuestUICount").as_object().at("ToQuestCount_ByQuest").as_int64(), 4);
  // Sending a report empties the counters, so the 4 set above appears in the first report and not
  // in the second.
  EXPECT_EQ(reports[1].body.at("QuestUICount").as_object().at("ToQuestCount_ByQuest").as_int64(), 0);
  // 3000 frames of 1/30 s between the reports.
  EXPECT_NEAR(static_cast<double>(reports[2].body.at("AddPlayTime").as_int64()), 100, 1);

  // Due in battle: held until the first frame outside it.
  inBattle = true;
  // Longer than the 3000 frames between reports, so one falls due during the battle.
  rt().RunFrames(3200);
  EXPECT_EQ(reportFrames.size(), 3u);
  inBattle = false;
  rt().Step(1.0f / 30);
  EXPECT_EQ(reportFrames.size(), 4u);
  EXPECT_EQ(reportFrames.back(), engine::Time::frameCount());
}

// A built-in version and a stored patch version, with the version expected to win and whether the
// patch folder is deleted.
struct VersionCase {
  const char* name;
  const char* builtIn;
  const char* patch;
  bool patchReset;
  bool deleteOldFile;
  const char* expected;
  bool deleted;
};

class ResetVersionTest : public GameControlTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(ResetVersionTest, ChoosesTheVersion) {
  const VersionCase& c = GetParam();
  // The line end is added on purpose: the expected version has none, so it must be stripped when
  // the file is read.
  WriteContent("Version.txt", std::string(c.builtIn) + "\n");
  std::string stored = c.patch;
  bool deleted = false;
  // Reads and writes go to one variable, so a reset of the stored patch version can be seen after
  // the call.
  services().GamePatchControl.GetPatchVersion = [&] { return stored; };
  services().GamePatchControl.SetPatchVersion = [&](const std::string& v) { stored = v; };
  services().GamePatchControl.DeletePatchFolder = [&] { deleted = true; };
  GameControl* game = GameControl::Instance();
  // Set after the object was created and directly on it, so that ResetVersion finds an entry for
  // the built-in version with the wanted PatchReset flag.
  game->GamePatchList = GamePatchList{{GamePatchInfo{.Version = c.builtIn, .PatchReset = c.patchReset}}};
  LogCapture log;

  game->ResetVersion(c.deleteOldFile);

  EXPECT_EQ(game->Version, c.expected);
  // The account manager keeps its own copy of the version, which has to change together with this
  // one.
  EXPECT_EQ(game->AccountManager->Version, c.expected);
  EXPECT_EQ(deleted, c.deleted);
  // Deleting the folder also clears the stored version; otherwise the old text stays as it was.
  EXPECT_EQ(stored, c.deleted ? "" : c.patch);
  EXPECT_TRUE(log.Contains(std::string("Source Version: ") + c.builtIn + ", Patch Version: " + c.patch));
}

// The last part is compared as a number: 12 is newer than 9, although "1.0.12" sorts before
// "1.0.9" as text. An older patch is deleted only if both the entry's PatchReset and the argument
// ask for it. If either version does not end in a number, the built-in one is used and nothing is
// deleted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResetVersionTest,
    ::testing::Values(VersionCase{"NoPatch", "1.0.9", "", true, true, "1.0.9", false},
                      VersionCase{"NewerPatch", "1.0.9", "1.0.12", true, true, "1.0.12", false},
                      VersionCase{"SamePatch", "1.0.9", "1.0.9", true, true, "1.0.9", false},
                      VersionCase{"OlderPatchReset", "1.0.12", "1.0.9", true, true, "1.0.12", true},
                      VersionCase{"OlderPatchKeptWithoutDelete", "1.0.12", "1.0.9", true, false, "1.0.12", false},
                      VersionCase{"OlderPatchKeptWithoutReset", "1.0.12", "1.0.9", false, true, "1.0.12", false},
                      VersionCase{"PatchNotANumber", "1.0.9", "1.0.x", true, true, "1.0.9", false},
                      VersionCase{"BuiltInNotANumber", "1.0.beta", "1.0.12", true, true, "1.0.beta", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameControlTest, ResetVersionLogsAVersionThatDoesNotEndInANumber) {
  WriteContent("Version.txt", "1.0.9");
  services().GamePatchControl.GetPatchVersion = [] { return std::string("1.0.x"); };
  GameControl* game = GameControl::Instance();
  LogCapture log;
  game->ResetVersion(true);
  // The fallback to the built-in version is silent in its result, so the error line is the only
  // sign of a bad patch version.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "does not end in a number"), 1);
}

TEST_F(GameControlTest, TimedStepsLogTheirSecondsOnce) {
  GameControl* game = GameControl::Instance();
  LogCapture log;
  // Ending a step that was never started gives 0 and writes no log line.
  EXPECT_EQ(game->OnEndTime("Never"), 0);
  EXPECT_EQ(log.Lines().size(), 0u);

  game->OnStartTime("Load");
  // 30 frames of 0.1 s give the 3 seconds expected below. The clock is the runtime's, so the test
  // does not really wait.
  rt().RunFrames(30, 0.1f);
  EXPECT_NEAR(game->OnEndTime("Load"), 3.0f, 1e-3f);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Load 花費時間 : 3"), 1);
  EXPECT_EQ(game->OnEndTime("Load"), 0) << "an ended step is forgotten";
}

TEST_F(GameControlTest, SavedServerAccountAndLanguageLiveInThePreferences) {
  EXPECT_EQ(GameControl::SavedDBID(), "");
  GameControl::SetSavedDBID("3");
  // The account id is stored under a key that holds the current server id, so the server has to be
  // set first.
  GameControl::SetSavedID("acc-7");
  EXPECT_EQ(engine::PlayerPrefs::GetString("DBID"), "3");
  EXPECT_EQ(engine::PlayerPrefs::GetString("AID_3"), "acc-7");
  GameControl::SetSavedDBID("4");
  // Server 4 has no saved account, and the one of server 3 must not show through.
  EXPECT_EQ(GameControl::SavedID(), "");

  // With no language stored, the default comes from this settings file; a stored number takes
  // precedence over it below.
  WriteContent("MiscSetting.asset", R"({"DefaultLanguage": "KOR"})");
  EXPECT_EQ(GameControl::GetNowLanguage(), Languages::KOR);
  // 7 is the number of SPA; the preference holds the language as a plain integer.
  engine::PlayerPrefs::SetInt("Language", 7);
  EXPECT_EQ(GameControl::GetNowLanguage(), Languages::SPA);
}

// Only entering the login or lobby state sets the flag. A battle neither sets it nor clears it
// once it is set.
TEST_F(GameControlTest, LoginOrLobbyStateMarksTheLobbyEntered) {
  GameControl* game = GameControl::Instance();
  EXPECT_EQ(game->CurrentGameState(), GameControl::GameState::NoneState);
  game->SetCurrentGameState(GameControl::GameState::BattleState);
  EXPECT_FALSE(game->IsLobbyEnter);
  game->SetCurrentGameState(GameControl::GameState::LoginState);
  EXPECT_TRUE(game->IsLobbyEnter);
  game->SetCurrentGameState(GameControl::GameState::BattleState);
  EXPECT_TRUE(game->IsLobbyEnter);
}

TEST_F(GameControlTest, DisablingTheObjectStopsThePatchDownload) {
  int closed = 0;
  services().GamePatchControl.Close = [&] { ++closed; };
  GameControl* game = GameControl::Instance();
  game->set_enabled(false);
  // Disabling the component is enough to close the patch controller; the object does not have to
  // be destroyed.
  EXPECT_EQ(closed, 1);
}

// Heroes handed out by the scripted services; only their identity matters.
class SlotTest : public GameControlTest {
 protected:
  // One byte per fake hero. The address of a byte is the hero's identity, so ids run from 0 to 7.
  static inline char tokens[8];
  static std::shared_ptr<CharacterData> Hero(int id) {
    // The pointer does not lead to a real CharacterData and must not be read through. The deleter
    // does nothing because the memory is static.
    return std::shared_ptr<CharacterData>(reinterpret_cast<CharacterData*>(&tokens[id]), [](CharacterData*) {});
  }
  // Turns a pointer back into its id by its distance from the start of the array; an empty pointer
  // gives -1.
  static int IdOf(const std::shared_ptr<CharacterData>& hero) {
    return hero ? static_cast<int>(reinterpret_cast<char*>(hero.get()) - tokens) : -1;
  }

  void SetUp() override {
    GameControlTest::SetUp();
    auto& stage = services().StageControl;
    stage.HasCurrentLevelInfo = [] { return true; };
    stage.IsTeachingStage = [this] { return teaching; };
    stage.IsNoChangeHelper = [this] { return noChangeHelper; };
    stage.ChosenRoleCount = [this] { return static_cast<int>(chosen.size()); };
    // Changes the list the test set up, so a test can see whether the game removed a hero from the
    // stage's choice.
    stage.RemoveChosenRole = [this](int i) { chosen.erase(chosen.begin() + i); };
    stage.CreateChosenCharacterData = [this](int i) { return Hero(chosen[static_cast<std::size_t>(i)]); };
    auto& account = services().AccountManager;
    // Two different fallback heroes, 7 for a teaching stage and 6 for the account's first, so a
    // result shows which rule supplied it.
    account.S1_0_CharacterData = [] { return Hero(7); };
    account.FirstRoleCharacterData = [] { return Hero(6); };
  }

  bool teaching = false;
  bool noChangeHelper = false;
  std::vector<int> chosen;
};

TEST_F(SlotTest, AfterANormalStartTheStageChoiceDecides) {
  GameControl* game = GameControl::Instance();
  // Having a state other than NoneState is what makes this a normal start; the direct battle test
  // leaves the state alone.
  game->SetCurrentGameState(GameControl::GameState::LobbyState);

  chosen = {1, 2};
  EXPECT_EQ(IdOf(game->GetCharacterDataBySelectIndex(0)), 1);
  EXPECT_EQ(IdOf(game->GetCharacterDataBySelectIndex(1)), 2);

  // Without a changeable helper the second slot stays empty, and asking for it also removes that
  // hero from the stage's list. The call is therefore not a pure lookup.
  noChangeHelper = true;
  EXPECT_EQ(game->GetCharacterDataBySelectIndex(1), nullptr);
  EXPECT_EQ(chosen, std::vector<int>{1}) << "the second chosen hero leaves the stage's list";

  noChangeHelper = false;
  // With nothing chosen, only the first slot falls back to the account's hero; the second stays
  // empty.
  chosen.clear();
  EXPECT_EQ(IdOf(game->GetCharacterDataBySelectIndex(0)), 6) << "the account's first hero";
  EXPECT_EQ(game->GetCharacterDataBySelectIndex(1), nullptr);

  teaching = true;
  // Heroes are chosen here on purpose: a teaching stage overrides the choice and fills both slots
  // with the same hero.
  chosen = {1, 2};
  EXPECT_EQ(IdOf(game->GetCharacterDataBySelectIndex(0)), 7);
  EXPECT_EQ(IdOf(game->GetCharacterDataBySelectIndex(1)), 7);
}

// Covers a battle scene started straight from the editor: the state is still NoneState, so no
// stage choice is used and the account's test heroes fill the slots.
TEST_F(SlotTest, ADirectEditorBattleTakesTheTestHeroes) {
  int loads = 0;
  // The first test hero is missing until LoadTestPlayer runs, while the second is there from the
  // start, so one load is expected.
  std::shared_ptr<CharacterData> test1, test2 = Hero(4);
  bool secondHasModel = true;
  auto& account = services().AccountManager;
  account.TestCharacterData = [&](int which) { return which == 1 ? test1 : test2; };
  account.HasStaticID = [](const CharacterData&) { return true; };
  // Compares addresses only, as the fake heroes have no content that could be read.
  account.HasModelName = [&](const CharacterData& hero) { return &hero != test2.get() || secondHasModel; };
  account.LoadTestPlayer = [&] {
    ++loads;
    test1 = Hero(3);
  };
  GameControl* game = GameControl::Instance();

  EXPECT_EQ(IdOf(game->GetCharacterDataBySelectIndex(0)), 3);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(IdOf(game->GetCharacterDataBySelectIndex(1)), 4);
  EXPECT_EQ(loads, 1) << "loaded once";
  EXPECT_EQ(game->GetCharacterDataBySelectIndex(2), nullptr) << "only the two slots have test heroes";
  secondHasModel = false;
  // A test hero without a model name is not handed out, even though it exists and was returned a
  // moment ago.
  EXPECT_EQ(game->GetCharacterDataBySelectIndex(1), nullptr);
}

}  // namespace
