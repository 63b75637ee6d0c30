/*
 * Builds small levels in memory, drives them frame by frame and checks what they set up, start,
 * count down and hand to the level-end policies. LevelDesignTest supplies the battle root, a level
 * object and a small stage table; its tests pick a stage, add children, set authored fields and
 * then call Start, because set-up reads what is there at that moment. LevelPolicyTest builds on it
 * and calls policies directly, with hooks that write down which screen would open. The service
 * hooks are static and shared by all tests of the process, so the fixture clears them before and
 * after a test. Tests that loop over cases share one battle and reset its flags by hand each
 * round.
 */
#include "battle/scene/LevelDesignControl.h"

#include "app/GameControl.h"
#include "app/testing/AppTestFixture.h"
#include "battle/ai/AIObjectRegistry.h"
#include "battle/ai/AIStateContainer.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignPolicy.h"
#include "battle/stage/LoadLevelInfo.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/Resources.h"
#include "engine/render/Light.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "foundation/resources/FileSystem.h"
#include "foundation/ui/FloatingUpMessage.h"
#include "net/HttpManager.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace combatant_testing;

// Every ending the level hands on, in order.
class RecordingPolicy : public ILevelDesignPolicy {
 public:
  // Plain strings, compared as a whole list, so a wrong order or a repeated ending fails a test as
  // surely as a wrong kind.
  std::vector<std::string> events;
  void OnTimeUp() override { events.emplace_back("time up"); }
  void OnPlayerDead() override { events.emplace_back("player dead"); }
  void OnWaveFail(MissionComplateType inType) override {
    // Fail_NpcDead has a word of its own; the other types fold into "other", so a test of another
    // reason would need a new word here.
    events.emplace_back(std::string("wave fail ") + (inType == MissionComplateType::Fail_NpcDead ? "npc" : "other"));
  }
  void OnWaveCompleted() override { events.emplace_back("completed"); }
};

// Answers the routes it is given with their reply, every other with nothing.
class AnsweringHttpClient : public app_testing::RecordingHttpClient {
 public:
  // Reply by route. A test may change it between rounds, since it is looked up when a request is
  // made.
  std::map<std::string, boost::json::object> answers;
  // Calls back before it returns, with null as the first argument and a pointer to a local reply.
  // That pointer is valid for the length of the call. A route without an entry gets an empty
  // object rather than a null pointer, so the caller sees an answer with no fields in it.
  void request(const std::string& inRoute, const boost::json::object& inMsg, const RequestCallback& inCallBack) override {
    sent.push_back({inRoute, inMsg});
    auto it = answers.find(inRoute);
    boost::json::object reply = it == answers.end() ? boost::json::object() : it->second;
    inCallBack(nullptr, &reply);
  }
};

// A battle root, a level design object under which the tests build their
// level, and a stage table: 101 a normal stage, 4 a story without a next
// stage, 5 a story whose next stage is 6, 14 an AI duel.
class LevelDesignTest : public CombatantTest {
 protected:
  // The base fixture goes first because MakeBattle and the tables build on it. The battle is then
  // pointed at the level, which is how the rest of the battle reaches it.
  void SetUp() override {
    CombatantTest::SetUp();
    // Emptied hooks make the optional subsystems absent, so a test starts with none of them and
    // installs just what it wants to observe.
    LevelDesignControl::Services = {};
    LevelDesignPolicy::Services = {};
    // Stage rows the tests refer to by ID. The kind in the second column and the next stage in the
    // third are what the level and the story policy branch on; changing a row changes the expected
    // results of several tests.
    LoadTable<SceneStaticData>(
        "ID,SceneType,NextID\n"
        "101,1,\n"
        "4,4,\n"
        "5,4,6\n"
        "6,4,\n"
        "14,14,\n");
    battle = MakeBattle();
    level = engine::GameObject::Create("LD_Test")->AddComponent<LevelDesignControl>();
    // The authored default is true, which leads to the tap-to-start path. Tests of that path
    // switch it back on.
    level->IsShowPauseUI = false;
    battle->LevelDesignControl = level;
    GameControl::Instance()->AccountManager->AccountData = std::make_shared<AccountData>();
  }
  // Hooks installed by tests capture locals or the fixture by reference. They are dropped here,
  // before the base fixture takes the scene down, so that none is left pointing at an ended test.
  void TearDown() override {
    LevelDesignControl::Services = {};
    LevelDesignPolicy::Services = {};
    CombatantTest::TearDown();
  }

  // Makes a new stage object per call and leaves earlier ones in the scene; the one GameControl
  // holds is the stage in play. Calling it again therefore switches stage within a test.
  void PlayStage(const std::string& id) {
    auto* stage = engine::GameObject::Create("Stage")->AddComponent<StageControl>();
    stage->CurrentLevelInfo = std::make_shared<LoadLevelInfo>(id);
    GameControl::Instance()->StageControl = stage;
  }
  // Goes through the current stage without a null check, so PlayStage has to come first.
  LoadLevelInfo& Info() { return *StageControl::Current()->CurrentLevelInfo; }
  AccountData& Account() { return *GameControl::Instance()->AccountData(); }

  // Without a parent the child goes under whatever level points to at the time of the call. A test
  // that replaces level must do so before it adds children, or they end up in the old one.
  engine::GameObject* Child(const std::string& name, engine::GameObject* parent = nullptr) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent((parent ? parent : level->gameObject())->transform(), false);
    return go;
  }
  // Not enabled unless asked: such a wave is indexed at set-up but is not among the first waves
  // started.
  WaveControl* Wave(const std::string& name, bool enabled = false) {
    auto* wave = Child(name)->AddComponent<WaveControl>();
    wave->WaveEnable = enabled;
    return wave;
  }

  // Init, then one frame.
  void Start() {
    level->Init();
    Frames(1);
  }

  // Counts what the fixture's own client recorded. A test that installs another HttpClient has to
  // ask that client instead.
  int Requests(std::string_view route) const { return static_cast<int>(http->Routes(route).size()); }

  BattleStageControl* battle = nullptr;
  LevelDesignControl* level = nullptr;
};

// Names are settled in child order. The first wave keeps "A"; the second finds it taken and
// becomes "A1"; the third, authored as "A1", finds that taken too and becomes "A11". Had the third
// been met before the second, it would have kept "A1" and the second would have become "A2".
TEST_F(LevelDesignTest, WavesBreakablesAndTriggersTakeUniqueNamesAndLinkTheirWaves) {
  WaveControl* a = Wave("A");
  WaveControl* a2 = Wave("A");
  a2->gameObject()->SetActive(false);  // inactive ones count too
  WaveControl* a1 = Wave("A1");
  auto* crate = Child("Crate")->AddComponent<BreakObjectControl>();
  auto* crate2 = Child("Crate")->AddComponent<BreakObjectControl>();
  auto* trigger = Child("Gate")->AddComponent<TriggerEventControl>();
  auto* door = Child("Door")->AddComponent<DoorControl>();
  auto* point = Child("Portal")->AddComponent<TransferPointControl>();
  // The null stands for a slot left empty in the list: linking has to pass over it and still reach
  // a1 behind it.
  door->TriggerWaveList = {a, nullptr, a1};
  a->DoorList = {door};  // the designer filled both sides
  trigger->TriggerWaveList = {a2};
  point->TriggerWaveList = {a};

  Start();

  ASSERT_EQ(level->WaveMap.size(), 3u);
  EXPECT_EQ(level->WaveMap.at("A").get(), a);
  EXPECT_EQ(level->WaveMap.at("A1").get(), a2);
  EXPECT_EQ(level->WaveMap.at("A11").get(), a1);
  // The object is renamed along with its key, so a lookup by object name and one by map key agree.
  EXPECT_EQ(a2->gameObject()->name(), "A1");
  EXPECT_EQ(a1->gameObject()->name(), "A11");
  for (WaveControl* wave : {a, a2, a1}) EXPECT_EQ(wave->LevelDesign.get(), level);
  EXPECT_EQ(level->BreakObjectMap.at("Crate").get(), crate);
  EXPECT_EQ(level->BreakObjectMap.at("Crate1").get(), crate2);
  EXPECT_EQ(level->TriggerEventControlMap.at("Gate").get(), trigger);

  // The door names this wave and the wave already names the door. Linking adds the back reference
  // if it is missing, so the count stays at one instead of two.
  EXPECT_EQ(a->DoorList.size(), 1u) << "an entry already there is not added again";
  ASSERT_EQ(a1->DoorList.size(), 1u);
  EXPECT_EQ(a1->DoorList[0].get(), door);
  ASSERT_EQ(a2->TriggerList.size(), 1u);
  ASSERT_EQ(a->TransferPointList.size(), 1u);
  ASSERT_EQ(level->TransferPointControls.size(), 1u);
  EXPECT_EQ(level->TransferPointControls[0].get(), point);
}

TEST_F(LevelDesignTest, TheShippedSampleLevelSetsUpWithItsLinks) {
  AIObjectRegistry::RegisterTypes();
  for (const char* part : {"LevelDesign/LD_101.prefab", "Animator/Crate.controller", "LevelDesign/Parts/HealPickup.prefab",
                           "Animator/HealPickup.controller", "Animator/SpikeTrap.controller",
                           "Animator/HollowGate.controller", "AI/Wolf.json", "AI/Slime.json", "AI/GolemKing.json"})
    WriteContent(part, ShippedText(part));
  // The graphs are shared by path: none may come from another test's folder.
  AIStateContainer::ClearCache();
  // Opened after the content is written and before the prefab is loaded, so the error count below
  // covers loading and instantiating the level.
  engine::testing::LogCapture log;
  engine::GameObject* copy = FileSystem::InstantiateObject(engine::Resources::LoadTemplate("LevelDesign/LD_101"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
  level = copy->GetComponent<LevelDesignControl>();
  ASSERT_NE(level, nullptr);
  // The fixture's level is still in the scene but is not initialised here. The battle has to point
  // at the loaded copy before Start, as other code finds the level through it.
  battle->LevelDesignControl = level;
  level->IsShowPauseUI = false;
  Start();
  EXPECT_TRUE(battle->IsGameStart);
  EXPECT_EQ(level->RandomPlayerBornPositions.size(), 1u);
  for (const char* wave : {"Wolves", "Slimes", "Boss"}) ASSERT_TRUE(level->WaveMap.contains(wave)) << wave;
  EXPECT_TRUE(level->WaveMap.at("Wolves")->WaveEnable);
  EXPECT_FALSE(level->WaveMap.at("Slimes")->WaveEnable) << "the ambush trigger starts it";
  // The final-wave mark comes from the authored content, and a level without it would have no wave
  // that counts as the last.
  EXPECT_TRUE(level->WaveMap.at("Boss")->IsFinalWave);
  EXPECT_EQ(level->WaveMap.at("Wolves")->DoorList.size(), 1u);
  // The transfer point waits for both fights; each wave's end asks it.
  EXPECT_EQ(level->WaveMap.at("Wolves")->TransferPointList.size(), 1u);
  EXPECT_EQ(level->WaveMap.at("Slimes")->TransferPointList.size(), 1u);
  ASSERT_EQ(level->TransferPointControls.size(), 1u);
  EXPECT_TRUE(level->TransferPointControls[0]->TargetPosition);
  ASSERT_TRUE(level->TriggerEventControlMap.contains("Ambush"));
  EXPECT_TRUE(level->TriggerEventControlMap.at("Ambush")->DirectionFlag);
  EXPECT_TRUE(level->BreakObjectMap.contains("Crate"));
  EXPECT_TRUE(level->GetPlayerLight());
  // Cleared again on the way out, so graphs read from this test's folder are not handed to a later
  // test under the same path.
  AIStateContainer::ClearCache();
}

// Helpers are counted twice: right after the start and again once the 1.5 s pause has passed. In a
// room the count is 1 both times, which shows that the immediate call is not followed by a delayed
// second one. IsGameStart stays false there because the level leaves the waves to the room.
TEST_F(LevelDesignTest, EachStartPathStartsTheWavesAndHelpersOnceTheWayIsClear) {
  struct Case {
    const char* what;
    bool showPauseUI;
    bool room;
    bool startedAtOnce;
    int helpersAtOnce;
    int helpersLater;
    int roomTold;
  };
  // Without a loading screen up, neither the tap page nor the hide has
  // anything to wait for.
  const Case cases[] = {
      {"tap to start: the helpers follow the tap", true, false, true, 0, 1, 0},
      {"behind the loading screen, none up: at once", false, false, true, 0, 1, 0},
      {"a room: helpers now, the room starts the waves", false, true, false, 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayStage("101");
    // The battle outlives the round, so a flag left true by the previous case would hide a start
    // that did not happen.
    battle->IsGameStart = false;
    level = engine::GameObject::Create("LD")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
    level->IsShowPauseUI = c.showPauseUI;
    // The hooks below refer to these locals. Each round installs its own set before it runs a
    // frame, and TearDown drops the last one.
    int helpers = 0, roomTold = 0;
    LevelDesignControl::Services.HelpersInitAtLevelStart = [&] { ++helpers; };
    LevelDesignControl::Services.HasOpenRoom = [&] { return c.room; };
    LevelDesignControl::Services.RoomOnLevelInit = [&] { ++roomTold; };
    Start();
    EXPECT_EQ(battle->IsGameStart, c.startedAtOnce);
    EXPECT_EQ(helpers, c.helpersAtOnce);
    EXPECT_EQ(roomTold, c.roomTold);
    Frames(100);  // past 1.5 s
    EXPECT_EQ(helpers, c.helpersLater);
  }
}

// The hook is installed and the frames run past the 1.5 s delay, so a count of zero means the
// level did not ask for helpers, not that it had no hook or no time. The IsGameStart check shows
// that the start path did run.
TEST_F(LevelDesignTest, StoryStagesStartNoHelpers) {
  PlayStage("4");
  int helpers = 0;
  LevelDesignControl::Services.HelpersInitAtLevelStart = [&] { ++helpers; };
  Start();
  Frames(100);
  EXPECT_TRUE(battle->IsGameStart);
  EXPECT_EQ(helpers, 0);
}

TEST_F(LevelDesignTest, TheFirstWavesAreTheEnabledOnesAndOnlyPlainStartsShowTheStageName) {
  struct Case {
    const char* what;
    const char* opening;
    int toasts;
  };
  const Case cases[] = {{"no opening: the name floats up", "", 1}, {"an opening dialogue: no name", "Show1", 0}};
  // The toast is created from this prefab, so it must be in the content folder before a wave can
  // show the stage name.
  WriteContent("UI/FloatingUp/FloatingUpMessage.prefab", ShippedText("UI/FloatingUp/FloatingUpMessage.prefab"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayStage("101");
    // Toasts of the previous round would be counted again. The search includes inactive ones, as
    // does the count at the end of the round.
    for (FloatingUpMessage* toast : engine::GameObject::FindObjectsOfType<FloatingUpMessage>(true))
      engine::Destroy(toast->gameObject());
    Frames(1);
    level = engine::GameObject::Create("LD")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
    level->IsShowPauseUI = false;
    WaveControl* first = Wave("First", true);
    // Set before Start because the first waves begin there, and the opening decides whether the
    // name is shown.
    first->BeginShowID = c.opening;
    WaveControl* later = Wave("Later", false);
    engine::testing::LogCapture log;
    Start();
    Frames(2);
    // The start is read from the log line with the wave's name in brackets, so rewording that
    // message in the wave code breaks this check.
    EXPECT_EQ(log.Count("StartWave[First]"), 1);
    EXPECT_EQ(log.Count("StartWave[Later]"), 0);
    EXPECT_FALSE(later->WaveEnable);
    EXPECT_EQ(static_cast<int>(engine::GameObject::FindObjectsOfType<FloatingUpMessage>(true).size()), c.toasts);
  }
}

// Two decisions that vary apart: whether a countdown is created and whether the waves start. The
// AI duel has the first without the second, the story stage the second without the first, even
// with a limit of 300 authored.
TEST_F(LevelDesignTest, TheCountdownFollowsTheTimeLimitAndTheStageKind) {
  struct Case {
    const char* what;
    const char* stage;
    int limit;
    bool countdown;
    bool started;
  };
  const Case cases[] = {
      {"a normal stage with a limit", "101", 300, true, true},
      {"no limit: no countdown", "101", 0, false, true},
      {"a story stage never has one", "4", 300, false, true},
      {"an AI duel counts down but starts no wave", "14", 300, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayStage(c.stage);
    battle->IsGameStart = false;
    battle->IsEndGame = false;
    level = engine::GameObject::Create("LD")->AddComponent<LevelDesignControl>();
    battle->LevelDesignControl = level;
    level->IsShowPauseUI = false;
    // Must be set before Start, since set-up decides from it whether to create a countdown.
    level->LimitTime = c.limit;
    Start();
    EXPECT_EQ(static_cast<bool>(level->StageTimeControl), c.countdown);
    EXPECT_EQ(battle->IsGameStart, c.started);
    // Without a countdown these only end the game.
    level->StartLimitTime();
    level->SetEndGame();
    EXPECT_TRUE(battle->IsEndGame);
    // With no countdown the reference is empty and must not be followed.
    if (c.countdown) {
      EXPECT_FALSE(level->StageTimeControl->IsTimeRun);
    }
  }
}

// Worked through: a limit of 2 plus one bonus second makes 3. At 3 elapsed seconds nothing happens
// yet; at 4 the time is up and the policy hears of it once, however many frames follow.
TEST_F(LevelDesignTest, TheCountdownRunsOutIntoATimeUpOnceAndHoldsAfterTheFinalWave) {
  PlayStage("101");
  level->LimitTime = 2;
  Start();
  // Installed after Start, because set-up picks a policy for the stage itself and would replace
  // one given earlier.
  auto policy = std::make_shared<RecordingPolicy>();
  level->LevelDesignPolicy = policy;
  ASSERT_TRUE(level->StageTimeControl);
  level->StageTimeControl->AddTime(1);
  // The countdown reads the elapsed whole seconds the HUD feeds the statistics.
  StageMissionControl& mission = *battle->StageMissionControl;
  // Time is moved by writing the elapsed seconds directly, so the result does not depend on how
  // long the test frames are.
  mission.FinishTime = 3;
  Frames(2);
  EXPECT_TRUE(policy->events.empty()) << "a killed monster's bonus second still runs";
  mission.FinishTime = 4;
  Frames(2);
  EXPECT_EQ(policy->events, std::vector<std::string>{"time up"});
  Frames(5);
  EXPECT_EQ(policy->events.size(), 1u);

  // Arms the countdown again after it has fired. Without this, the silence that follows would
  // prove just that it fires once, not that the final wave holds it.
  level->StageTimeControl->StartLimitTime();
  level->IsFinalWaveOver = true;
  mission.FinishTime = 10;
  Frames(5);
  EXPECT_EQ(policy->events.size(), 1u) << "the final wave is over: no time-out follows";
  // Elapsed time was pushed to 10, yet the countdown still shows the 4 it had when it fired.
  EXPECT_FLOAT_EQ(level->StageTimeControl->RunTime, 4) << "the read-out froze";
}

// The gate reads the battle's two flags at the time of each event and keeps no state of its own:
// closed before the start, open while running, closed after the end, and open again once IsEndGame
// is cleared.
TEST_F(LevelDesignTest, LevelEndEventsReachThePolicyOnlyWhileTheBattleRuns) {
  auto policy = std::make_shared<RecordingPolicy>();
  level->LevelDesignPolicy = policy;
  engine::testing::LogCapture log;
  level->OnPlayerDead();
  EXPECT_TRUE(policy->events.empty()) << "before the first waves";

  battle->IsGameStart = true;
  level->OnTimeUp();
  level->OnPlayerDead();
  level->OnWaveFail(MissionComplateType::Fail_NpcDead);
  level->OnWaveCompleted();
  EXPECT_EQ(policy->events, (std::vector<std::string>{"time up", "player dead", "wave fail npc", "completed"}));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "Timeout Wave Failed..."), 1);
  // OnPlayerDead has been called twice by now, but the call before the start logged nothing: an
  // event that is turned away leaves no trace in the log either.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Player Dead Wave Failed..."), 1);

  level->SetEndGame();
  level->OnPlayerDead();
  EXPECT_EQ(policy->events.size(), 4u) << "after the end";

  battle->IsEndGame = false;  // a paid revive
  level->OnPlayerDead();
  EXPECT_EQ(policy->events.back(), "player dead");
  EXPECT_EQ(policy->events.size(), 5u);
}

// The exception covers the player's death. A completed wave in the same stage still reaches the
// policy, so the battle has a way to end. The start flag is set by hand because set-up is not run
// here.
TEST_F(LevelDesignTest, AFallenFighterDoesNotEndAnAIBattle) {
  PlayStage("14");
  auto policy = std::make_shared<RecordingPolicy>();
  level->LevelDesignPolicy = policy;
  battle->IsGameStart = true;
  level->OnPlayerDead();
  EXPECT_TRUE(policy->events.empty()) << "the replay ends the stage, not the main player's death";
  level->OnWaveCompleted();
  EXPECT_EQ(policy->events, (std::vector<std::string>{"completed"}));
}

TEST_F(LevelDesignTest, AMissingMonsterModelIsLookedForOnceInBothFoldersAndRemembered) {
  WriteContent("Player/Knight.prefab", R"({"name": "Knight"})");
  std::vector<const engine::GameObject*> answers;
  // Null answers are kept as well, so the size of the list counts the callbacks, not the templates
  // found.
  auto keep = [&](const engine::GameObject* inPrefab) { answers.push_back(inPrefab); };
  // Waits for the task to end before returning. The assertion inside leaves the lambda alone, not
  // the test, which is why the callers check the number of answers afterwards.
  auto Ask = [&](const std::string& name) {
    const auto task = level->StartCoroutine(level->GetMonsterPrefab(name, keep));
    ASSERT_TRUE(Until([&] { return task.expired(); }, 20));
  };

  engine::testing::LogCapture log;
  Ask("Ghost");
  EXPECT_EQ(log.Count("Filed. Monster/Ghost"), 1);
  EXPECT_EQ(log.Count("Filed. Player/Ghost"), 1);
  log.Clear();
  Ask("Ghost");
  // No line mentions the name the second time, so the answer came from the remembered miss and
  // neither folder was tried.
  EXPECT_EQ(log.Count("Ghost"), 0) << "the second request loads nothing";
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0], nullptr);
  EXPECT_EQ(answers[1], nullptr);
  // The key is present although nothing was loaded. That is what separates a name that failed from
  // one that was not asked for yet.
  EXPECT_TRUE(level->MonsterPrefabMap.contains("Ghost"));

  // This model exists under Player and not under Monster, so a template here proves that the
  // second folder is used.
  Ask("Knight");
  ASSERT_EQ(answers.size(), 3u);
  ASSERT_NE(answers[2], nullptr) << "a hero model serves as a monster";
  EXPECT_EQ(answers[2]->name(), "Knight");

  // A name has to stay within the model folders. The first of these would lead to the Knight file
  // that exists, so the null answer comes from refusing the name, not from a missing file.
  for (const char* refused : {"../Player/Knight", "..\\Knight", "/Knight"}) {
    SCOPED_TRACE(refused);
    log.Clear();
    Ask(refused);
    EXPECT_EQ(answers.back(), nullptr);
    EXPECT_EQ(log.Count("refused monster model name"), 1);
    EXPECT_EQ(log.Count("Load GameObject"), 0) << "nothing is loaded under a refused name";
  }
}

// Three ways for the wait to end: the pose is played, the state machine has no such state, or the
// state is not reached within 5 s. In all three the task must finish, as the victory flow
// continues after it.
TEST_F(LevelDesignTest, TheVictoryPoseEndsWhenPlayedMissingOrNeverReached) {
  // A state machine like the shipped one without the victory state.
  boost::json::object graph = boost::json::parse(ShippedText("Animator/Character.controller")).as_object();
  // Removes in place the entries for which the predicate returns true.
  auto eraseIf = [](boost::json::array& array, const auto& pred) {
    array.erase(std::remove_if(array.begin(), array.end(), pred), array.end());
  };
  for (boost::json::value& layer : graph["layers"].as_array()) {
    // True marks an entry for removal: a state with the victory name, or a transition that leads
    // to it. One predicate serves both because states carry a name and transitions a destination.
    auto notVictor = [](const boost::json::value& v) {
      const boost::json::object& o = v.as_object();
      const boost::json::value* name = o.if_contains("name");
      const boost::json::value* to = o.if_contains("destination");
      return (name && *name == "Victor.Victor") || (to && *to == "Victor.Victor");
    };
    boost::json::array& states = layer.as_object()["states"].as_array();
    eraseIf(states, notVictor);
    // The remaining states may still have transitions into the removed one. They go too, so the
    // graph has no link to a state it lacks.
    for (boost::json::value& state : states)
      if (auto* transitions = state.as_object().if_contains("transitions"))
        eraseIf(transitions->as_array(), notVictor);
    eraseIf(layer.as_object()["anyStateTransitions"].as_array(), notVictor);
  }
  WriteContent("Animator/NoVictor.controller", boost::json::serialize(graph));

  struct Case {
    const char* what;
    const char* controller;
    bool animatorRuns;
    bool posed;
    float atMost;
  };
  const Case cases[] = {
      {"the pose plays and the flow goes on", "Animator/Character", true, true, 3.0f},
      {"no victory state: no pose, at once", "Animator/NoVictor", true, false, 0.1f},
      {"the pose never comes: 5 s and on", "Animator/Character", false, false, 5.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CharacterControl* hero = SetUpCombatant("Hero", "39003");
    battle->MainPlayerControl = hero;
    engine::Animator& body = AnimatorOf(hero);
    body.set_runtimeAnimatorController(engine::RuntimeAnimatorController::Load(c.controller));
    Frames(2);
    // Switched off after the controller has settled. The state exists, but a stopped animator does
    // not move into it, which forces the wait to run to its limit.
    body.set_enabled(c.animatorRuns);
    const float start = engine::Time::time();
    const auto task = level->StartCoroutine(level->PlayVictorAnimation());
    bool posed = false;
    // 400 steps of 0.02 s give 8 s of game time, enough to outlast the 5 s limit, so a poll that
    // fails means the task hangs.
    ASSERT_TRUE(Until(
        [&] {
          // Sampled on each poll, because the pose may be over by the time the task has ended.
          posed = posed || StateOf(hero).ends_with("Victor.Victor");
          return task.expired();
        },
        400, 0.02f));
    EXPECT_EQ(posed, c.posed);
    // Bounds are in game seconds. The 5.2 is the 5 s limit plus room for the steps around it; the
    // 0.1 shows that a missing state is noticed without waiting.
    EXPECT_LE(engine::Time::time() - start, c.atMost);
    engine::Destroy(hero->gameObject());
    Frames(1);
  }
}

TEST_F(LevelDesignTest, ThePlayerLightCastsHardShadowsAndFadesAtVictory) {
  EXPECT_FALSE(level->GetPlayerLight()) << "no light tagged for the player";
  level->ProcessRealShadows();  // changes nothing, fails nothing
  const auto none = level->StartCoroutine(level->ProcessFinishShadow());
  // With no light to fade the task is over as soon as it is started, before any frame runs.
  EXPECT_TRUE(none.expired());

  engine::GameObject* sun = Child("Sun");
  sun->set_tag("PlayerLight");
  auto* light = sun->AddComponent<engine::Light>();
  // One layer bit is set beforehand to show that the dead-body layer is added to the mask and the
  // authored layers are kept.
  light->cullingMask = 1;
  CharacterControl* hero = SetUpCombatant("Hero", "39003");
  battle->AddCharacter(hero);
  CustomSetting().SetIsRealShadow(false);
  level->ProcessRealShadows();
  // With the setting off, the shadows go but the biases and the mask are still written, so those
  // do not depend on the setting. The flag on the hero follows the setting as well.
  EXPECT_EQ(light->shadows, engine::LightShadows::None) << "the setting is off";
  EXPECT_FLOAT_EQ(light->shadowBias, 0.2f);
  EXPECT_FLOAT_EQ(light->shadowNormalBias, 0.2f);
  EXPECT_EQ(light->cullingMask, 1 | (1 << CharacterControl::DeadBodyLayer));
  EXPECT_FALSE(hero->IsRealShadow);
  CustomSetting().SetIsRealShadow(true);
  level->ProcessRealShadows();
  EXPECT_EQ(light->shadows, engine::LightShadows::Hard);
  EXPECT_TRUE(hero->IsRealShadow);

  light->shadowStrength = 1;
  const auto fade = level->StartCoroutine(level->ProcessFinishShadow());
  // The first step is taken inside StartCoroutine: a strength of 1 is already 0.5 before a frame
  // has passed.
  EXPECT_FLOAT_EQ(light->shadowStrength, 0.5f);
  ASSERT_TRUE(Until([&] { return fade.expired(); }, 2000, 0.01f));
  EXPECT_LE(light->shadowStrength, 0.05f);
  // The fade stops just above zero, between 0.03 and 0.05, rather than running down to nothing.
  EXPECT_GT(light->shadowStrength, 0.03f);
}

TEST_F(LevelDesignTest, DestroyingTheLevelTakesItsWaveAndObjectComponents) {
  WaveControl* wave = Wave("W");
  auto* crate = Child("Crate")->AddComponent<BreakObjectControl>();
  Start();
  const engine::Ref<WaveControl> waveRef(wave);
  const engine::Ref<BreakObjectControl> crateRef(crate);
  const engine::Ref<engine::GameObject> waveObject(wave->gameObject());
  // Checked first, since an empty reference would make the later test for its removal pass without
  // proving anything.
  ASSERT_TRUE(level->StageTimeControl);
  const engine::Ref<StageTimeControl> countdown = level->StageTimeControl;
  // Destroys the component, not the object it sits on. The children therefore survive, and their
  // wave and breakable components disappear because the level removes them itself.
  engine::Destroy(level);
  // Destruction is completed with the frame, so the references are read after it.
  Frames(1);
  EXPECT_FALSE(waveRef);
  EXPECT_FALSE(crateRef);
  EXPECT_FALSE(countdown);
  EXPECT_TRUE(waveObject) << "the components go, their objects stay";
}

// ---- policies

class LevelPolicyTest : public LevelDesignTest {
 protected:
  // Each hook writes a short label instead of opening a panel, so a test compares the screens and
  // their order as strings. The story panel's flags become words in the label and its last
  // argument is ignored.
  void SetUp() override {
    LevelDesignTest::SetUp();
    LevelDesignPolicy::Services.EndGameFailShowPanel = [this] { shown.emplace_back("fail"); };
    LevelDesignPolicy::Services.EndGameRewardShowPanel = [this] { shown.emplace_back("reward"); };
    LevelDesignPolicy::Services.EndGameStarShowPanel = [this] { shown.emplace_back("star"); };
    LevelDesignPolicy::Services.PlayerCardShowPanel = [this](const std::string& id) { shown.push_back("card " + id); };
    LevelDesignPolicy::Services.StoryEndShowPanel = [this](bool battleStory, bool single, auto) {
      shown.push_back(std::string("story end") + (battleStory ? " battle" : "") + (single ? " single" : ""));
    };
    // Set by hand, as the tests of this fixture call the policies or CreatePolicy without starting
    // the level.
    battle->IsGameStart = true;
  }
  // The hero on the field, for the victory pose.
  void Hero() { battle->MainPlayerControl = SetUpCombatant("Hero", "39003"); }

  std::vector<std::string> shown;
};

// The description of the first star decides the screen: an empty one leads to the rewards, any
// text to the stars. The recorded question "101/1" shows that it is asked for the stage in play
// and for star 1.
TEST_F(LevelPolicyTest, ANormalVictoryOpensTheStarOrRewardScreenByTheFirstStarRow) {
  struct Case {
    const char* what;
    const char* firstStar;
    const char* screen;
  };
  const Case cases[] = {{"no first star description: rewards", "", "reward"},
                        {"a first star condition: stars", "Clear in 60 s", "star"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayStage("101");
    shown.clear();
    // The fixture's battle is shared by both rounds, so the end flag of the first must not stand
    // in for the second.
    battle->IsEndGame = false;
    Hero();
    std::string askedFor;
    LevelDesignPolicy::Services.StarConditionString = [&](const std::string& id, int star) {
      askedFor = id + "/" + std::to_string(star);
      return std::string(c.firstStar);
    };
    NormalLevelDesignPolicy policy(level);
    policy.OnWaveCompleted();
    EXPECT_TRUE(battle->IsEndGame);
    // The screen comes after the victory pose, hence a poll of up to 8 s where a defeat needs a
    // single frame.
    ASSERT_TRUE(Until([&] { return !shown.empty(); }, 400, 0.02f));
    EXPECT_EQ(shown, std::vector<std::string>{c.screen});
    EXPECT_EQ(askedFor, "101/1");
    EXPECT_EQ(Requests("StageHandler.FailGameLog"), 0);
  }
}

// Two independent steps are checked. Helpers whose role id is not in the account's RoleMap leave
// the list, so f1 goes and r7 stays. A companion opens a card when its name is neither the
// account's own nor among the friends, which is true of Bob and not of Ann.
TEST_F(LevelPolicyTest, AfterAVictoryTheHelperListKeepsTheOwnRolesAndAStrangerShowsACard) {
  PlayStage("101");
  Account().Info->Name = "Ann";
  RoleData own;
  own._id = "r7";
  Account().RoleMap.Set("7", own);
  RoleDataAndPetData mine, borrowed;
  mine.RoleData._id = "r7";
  borrowed.RoleData._id = "f1";
  // The borrowed helper stands in front, so the removal has to work on an entry that others
  // follow.
  Info().Helpers = {borrowed, mine};
  EasyCharacterInfo self, stranger;
  self.Name = "Ann";
  stranger.Name = "Bob";
  battle->StageMissionControl->AI1 = self;
  battle->StageMissionControl->AI2 = stranger;
  LevelDesignPolicy::Services.FriendNames = [] { return std::vector<std::string>{"Cid"}; };

  NormalLevelDesignPolicy::ProcessFriendFight();
  ASSERT_EQ(Info().Helpers.size(), 1u);
  EXPECT_EQ(Info().Helpers[0].RoleData._id, "r7");
  EXPECT_EQ(shown, std::vector<std::string>{"card Bob"});

  shown.clear();
  stranger.Name = "Cid";
  battle->StageMissionControl->AI2 = stranger;
  NormalLevelDesignPolicy::ProcessFriendFight();
  EXPECT_TRUE(shown.empty()) << "a friend's or the own hero opens nothing";
}

// The order matters: the end flag and the report are in place when OnPlayerDead returns, while the
// panel waits for the end of the frame. The reason travels as the name of the enum value.
TEST_F(LevelPolicyTest, ADefeatIsReportedAndOpensTheDefeatPanelAtTheEndOfTheFrame) {
  PlayStage("101");
  NormalLevelDesignPolicy policy(level);
  policy.OnPlayerDead();
  EXPECT_TRUE(battle->IsEndGame);
  const auto sent = http->Routes("StageHandler.FailGameLog");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.at("StageFightLog").as_object().at("ComplateType"), "Fail_Dead");
  EXPECT_TRUE(shown.empty()) << "not before the end of the frame";
  Frames(1);
  EXPECT_EQ(shown, std::vector<std::string>{"fail"});
}

TEST_F(LevelPolicyTest, TimeRunningOutFailsANormalStageOnlyBeforeTheFinalWaveIsOver) {
  PlayStage("101");
  NormalLevelDesignPolicy policy(level);
  // The first call must leave neither a report nor a panel. The single request counted further
  // down then belongs to the second call alone.
  level->IsFinalWaveOver = true;
  policy.OnTimeUp();
  Frames(1);
  EXPECT_FALSE(battle->IsEndGame);
  EXPECT_TRUE(shown.empty());
  level->IsFinalWaveOver = false;
  policy.OnTimeUp();
  Frames(1);
  const auto sent = http->Routes("StageHandler.FailGameLog");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body.at("StageFightLog").as_object().at("ComplateType"), "Fail_Timeout");
  EXPECT_EQ(shown, std::vector<std::string>{"fail"});
}

// The account's star record decides. No record, or one of "000", counts as a first completion and
// is reported; "100" is a repeat and goes straight to the panel. After a report the panel depends
// on the answer. Stage 4 has no next stage and gets the single form, stage 5 leads to 6 and does
// not.
TEST_F(LevelPolicyTest, AStoryIsReportedOnItsFirstCompletionOnly) {
  struct Case {
    const char* what;
    const char* stage;
    const char* stars;  // the account's record; none when null
    bool serverAnswers;
    int reports;
    const char* panel;  // none when null
  };
  const Case cases[] = {
      {"first completion, no next stage", "4", nullptr, true, 1, "story end battle single"},
      {"first completion, a record without stars", "5", "000", true, 1, "story end battle"},
      {"first completion, the report fails: no panel", "4", nullptr, false, 1, nullptr},
      {"a repeat", "4", "100", true, 0, "story end battle single"},
  };
  auto server = std::make_shared<AnsweringHttpClient>();
  // From here on requests go to this client, so they are counted on it and not on the fixture's.
  GameControl::Instance()->AccountManager->HttpManager->HttpClient = server;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayStage(c.stage);
    server->sent.clear();
    server->answers.clear();
    // The failing case is an empty reply with no error argument: the panel has to depend on the
    // content of the answer, not merely on its arrival.
    if (c.serverAnswers)
      server->answers["StageHandler.EndStory"] =
          boost::json::parse(std::string(R"({"Scenes": [{"SceneID": ")") + c.stage + R"(", "StarString": "100"}]})")
              .as_object();
    shown.clear();
    battle->IsEndGame = false;
    // A record left by an earlier round would turn the next first completion into a repeat.
    Account().Scenes.clear();
    if (c.stars) {
      SceneData record;
      record.SceneID = c.stage;
      record.StarString = c.stars;
      Account().Scenes.push_back(record);
    }
    StoryLevelDesignPolicy policy(level);
    // Constructing the policy already changes the level: it clears the time limit, 300 by default,
    // and the start display.
    EXPECT_EQ(level->LimitTime, 0);
    EXPECT_FALSE(level->IsShowStartGame);
    policy.OnPlayerDead();  // every ending is the story's end
    Frames(2);
    EXPECT_TRUE(battle->IsEndGame);
    EXPECT_EQ(server->Routes("StageHandler.EndStory").size(), static_cast<size_t>(c.reports));
    EXPECT_EQ(shown, c.panel ? std::vector<std::string>{c.panel} : std::vector<std::string>{});
  }
}

// The stage is recorded as completed, so no report has to be answered and the name can be read as
// soon as OnWaveCompleted returns. It is built from the next stage's ID, or from the stage's own
// when the next one has no row.
TEST_F(LevelPolicyTest, StoryEndingsNameTheLobbyFunctionToOpenNext) {
  Account().Scenes.push_back([] {
    SceneData record;
    record.SceneID = "5";
    record.StarString = "100";
    return record;
  }());
  PlayStage("5");
  StoryLevelDesignPolicy next(level);
  next.OnWaveCompleted();
  EXPECT_EQ(next.UIFunction, "NextStage-6");
  EXPECT_FALSE(next.IsNoNext);

  battle->IsEndGame = false;
  // Replaces the stage rows while stage 5 stays in play. Its next stage is now 99, which is not in
  // the table, so the name falls back to 5 and IsNoNext is set.
  LoadTable<SceneStaticData>("ID,SceneType,NextID\n5,4,99\n");
  StoryLevelDesignPolicy missing(level);
  missing.OnWaveCompleted();
  EXPECT_EQ(missing.UIFunction, "NextStage-5") << "a next stage that does not exist";
  EXPECT_TRUE(missing.IsNoNext);
}

TEST_F(LevelPolicyTest, TheWorldBossPolicyOnlyEndsTheLevel) {
  PlayStage("101");
  WorldBossLevelDesignPolicy policy(level);
  policy.OnPlayerDead();
  // Two frames leave time for a panel that is put off to the end of the frame, as the normal
  // defeat does, so the empty list is not just a matter of looking too early.
  Frames(2);
  EXPECT_TRUE(battle->IsEndGame);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(Requests("StageHandler.FailGameLog") + Requests("StageHandler.EndStory"), 0);
}

// The story case runs with a room open and still expects the story policy: the kind of stage is
// asked before the room. With no stage at all the choice falls to the normal policy.
TEST_F(LevelPolicyTest, TheLevelPicksThePolicyOfItsStage) {
  struct Case {
    const char* what;
    const char* stage;
    bool room;
    bool expedition;
    const char* kind;
  };
  const Case cases[] = {
      {"no stage: normal", nullptr, false, false, "normal"},
      {"a story", "4", true, false, "story"},
      {"a room battle", "101", true, false, "room"},
      {"a normal stage", "101", false, false, "normal"},
  };
  // One policy object for all rounds, recognised by its address, since it is neither of the two
  // types the casts below look for.
  auto room = std::make_shared<RecordingPolicy>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stage)
      PlayStage(c.stage);
    else
      GameControl::Instance()->StageControl = nullptr;
    LevelDesignControl::Services.HasOpenRoom = [&] { return c.room; };
    LevelDesignControl::Services.CreateRoomPolicy = [&](LevelDesignControl&) { return room; };
    level->CreatePolicy();
    const ILevelDesignPolicy* policy = level->LevelDesignPolicy.get();
    // An empty policy matches none of the branches and yields "?", so a missing choice fails the
    // comparison instead of passing for a kind.
    const std::string kind = dynamic_cast<const StoryLevelDesignPolicy*>(policy)    ? "story"
                             : dynamic_cast<const NormalLevelDesignPolicy*>(policy) ? "normal"
                             : policy == room.get()                                 ? "room"
                                                                                    : "?";
    EXPECT_EQ(kind, c.kind);
  }
}

}  // namespace
