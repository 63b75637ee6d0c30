/*
 * Exercises the events a cut scene sends and the sequences that take over the battle camera.
 * CutSceneTest builds a stage with a tagged main camera and sends string events to a
 * CameraShakeControl, reading the results from the camera, the render settings, the level or
 * service callbacks. CameraSequenceTest adds input, HUD and an AI helper, and checks that a
 * CameraAnimatorControl switches them off while it runs and hands them back when it ends.
 * ChangeSceneTest adds an account and a stage table for the report sent before a stage loads. The
 * service hooks are static, so they are cleared around the tests.
 */
#include "battle/scene/CameraAnimatorControl.h"
#include "battle/scene/CameraShakeControl.h"

#include "app/GameControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/HelpersControl.h"
#include "battle/scene/TriggerEventControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/WaveControl.h"
#include "battle/stage/StageControl.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/LogCapture.h"
#include "startup/model/AccountData.h"
#include "tables/catalogue/SceneStaticData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

// Compares red, green and blue and ignores alpha. The tolerance is needed because an eased colour
// may stop just short of its target: 0.995 passes for 1, 0.98 does not.
bool Near(engine::Color a, engine::Color b, float tolerance = 0.01f) {
  return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
}

// A battle stage with a main camera that carries a post-processing profile. The test keeps its own
// pointer to that profile, so it can tell later whether the shared copy was changed.
class CutSceneTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    CameraAnimatorControl::Services = {};
    CameraShakeControl::ResetForTests();
    battle = MakeBattle();
    engine::GameObject* object = engine::GameObject::Create("MainCamera");
    // A sequence finds its camera by this tag; with the tag removed it drops itself, as a later
    // test shows.
    object->set_tag("MainCamera");
    auto* lens = object->AddComponent<engine::Camera>();
    profile = std::make_shared<engine::PostProcessingProfile>();
    object->AddComponent<engine::PostProcessingBehaviour>()->profile = profile;
    camera = object->AddComponent<GameCameraControl>();
    camera->MainCamera = lens;
    battle->GameCameraControl = camera;
    Frames(1);
  }
  void TearDown() override {
    CameraAnimatorControl::Services = {};
    // Hooks set by a test capture that test's local variables by reference. Left in place they
    // would dangle once the test returns.
    WaveControl::Services = {};
    CameraShakeControl::ResetForTests();
    CombatantTest::TearDown();
  }

  // The frame lets the new component start before a test sends it events.
  CameraShakeControl* Shaker(const std::string& name = "Shaker") {
    auto* shaker = engine::GameObject::Create(name)->AddComponent<CameraShakeControl>();
    Frames(1);
    return shaker;
  }
  // The camera's own working copy of the profile, once it has made one.
  const engine::PostProcessingProfile::ChromaticAberration& Aberration() {
    // Goes through the behaviour on every call, because the camera swaps in a copy and the
    // fixture's profile field goes on pointing at the shared one.
    return camera->GetComponent<engine::PostProcessingBehaviour>()->profile->chromaticAberration;
  }

  BattleStageControl* battle = nullptr;
  GameCameraControl* camera = nullptr;
  std::shared_ptr<engine::PostProcessingProfile> profile;
};

TEST_F(CutSceneTest, AShakeEventGoesToTheBattleCameraOnlyWhenAskedAndNeedsBothNumbers) {
  CameraShakeControl* direct = Shaker("Direct");
  direct->IsDirectCallCamera = true;
  // The text is strength, then seconds: 0.5 on all three axes for 2 seconds. The frequency of 70
  // does not come from the text.
  direct->OnShake("0.5_2");
  EXPECT_EQ(camera->_ShakeVector, (engine::Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(camera->_ShakeFrequency, 70);
  EXPECT_FLOAT_EQ(camera->_ShakeTime, 2);
  EXPECT_FLOAT_EQ(camera->_UpdateShakeTime, 2);
  EXPECT_FLOAT_EQ(direct->_UpdateShakeTime, 0) << "the object itself stays still";
  // A mark: any later shake of the camera starts it again.
  camera->_UpdateShakeTime = 1.25f;

  CameraShakeControl* own = Shaker("Own");
  own->OnShake("0.5_2");
  EXPECT_EQ(own->_ShakeVector, (engine::Vector3{0.5f, 0.5f, 0.5f}));
  EXPECT_FLOAT_EQ(own->_ShakeFrequency, 70);
  EXPECT_FLOAT_EQ(own->_UpdateShakeTime, 2);
  EXPECT_FLOAT_EQ(camera->_UpdateShakeTime, 1.25f);

  // In turn: one number, no text, a first part that is no number, an empty second part, and
  // trailing characters after the number. Each is tried on both routes, first to the camera and
  // then to the object itself.
  for (const char* bad : {"0.5", "", "x_2", "0.5_", "0.5_2s"}) {
    CameraShakeControl* ignored = Shaker(std::string("Bad") + bad);
    ignored->IsDirectCallCamera = true;
    ignored->OnShake(bad);
    ignored->IsDirectCallCamera = false;
    ignored->OnShake(bad);
    EXPECT_FLOAT_EQ(ignored->_UpdateShakeTime, 0) << bad;
    EXPECT_FLOAT_EQ(camera->_UpdateShakeTime, 1.25f) << bad;
  }
}

TEST_F(CutSceneTest, AnUpVectorEventTiltsTheBattleCameraOnlyWithThreeNumbers) {
  CameraShakeControl* shaker = Shaker();
  // A bad third number and a missing one both leave the up vector as it was; no part of the text
  // is applied. This event separates its numbers with commas, the shake event with an underscore.
  shaker->OnUpVector("0.5,1,x");
  shaker->OnUpVector("0.5,1");
  EXPECT_EQ(camera->TargetUpVector, engine::Vector3::up());
  shaker->OnUpVector("0.5,1,0");
  EXPECT_EQ(camera->TargetUpVector, (engine::Vector3{0.5f, 1, 0}));
}

TEST_F(CutSceneTest, TheOwnShakeMovesTheObjectAndEasesItBackWhenAsked) {
  CameraShakeControl* shaker = Shaker();
  shaker->IsBackToInitPosition = true;
  shaker->InitPosition = {1, 0, 0};
  shaker->transform()->SetPosition({1, 0, 0});
  // The shake has strength on y alone, so x must stay at exactly 1 while y moves.
  shaker->StartShake({0, 1, 0}, 70, 0.5f);
  Frames(3);
  EXPECT_NE(shaker->transform()->position().y, 0) << "shaking about the start";
  EXPECT_FLOAT_EQ(shaker->transform()->position().x, 1);
  // With the first 3 this makes 43 frames, about 0.72 seconds, which is past the 0.5 seconds of
  // the shake. The position is not checked yet, since easing back takes further frames.
  Frames(40);
  EXPECT_FLOAT_EQ(shaker->_UpdateShakeTime, 0);
  EXPECT_EQ(shaker->_ShakeVector, engine::Vector3::zero());
  Frames(120);
  EXPECT_NEAR(shaker->transform()->position().y, 0, 1e-3) << "eased back";
}

TEST_F(CutSceneTest, SkyColoursEaseTowardTheirOwnTargetsAndStopAfterSixHundredFrames) {
  using engine::RenderSettings;
  CameraShakeControl* shaker = Shaker();
  // Nine numbers are three colours of 0 to 255, in the order sky, equator, ground: red, green and
  // blue here.
  shaker->OnSkyColor("255_0_0_0_255_0_0_0_255");
  Frames(CameraShakeControl::kSkyColorFrames - 1);
  EXPECT_TRUE(Near(RenderSettings::ambientSkyColor(), {1, 0, 0, 1}));
  EXPECT_TRUE(Near(RenderSettings::ambientEquatorColor(), {0, 1, 0, 1}));
  EXPECT_TRUE(Near(RenderSettings::ambientGroundColor(), {0, 0, 1, 1}));
  // Any step still to come would pull this grey toward red, so finding it exactly unchanged two
  // frames later proves the easing is over.
  RenderSettings::set_ambientSkyColor({0.5f, 0.5f, 0.5f, 1});
  Frames(2);
  EXPECT_EQ(RenderSettings::ambientSkyColor(), (engine::Color{0.5f, 0.5f, 0.5f, 1})) << "the change has stopped";

  CameraShakeControl* grey = Shaker("Grey");
  // Three numbers serve all three colours; 51 / 255 is 0.2.
  grey->OnSkyColor("51_51_51");
  Frames(CameraShakeControl::kSkyColorFrames);
  for (engine::Color c : {RenderSettings::ambientSkyColor(), RenderSettings::ambientEquatorColor(),
                          RenderSettings::ambientGroundColor()})
    EXPECT_TRUE(Near(c, {0.2f, 0.2f, 0.2f, 1}));

  // Back to the defaults, so that any effect of a malformed text shows as a difference. The last
  // text has a valid first colour and a bad fifth number, yet the sky must not change: the text is
  // rejected as a whole.
  RenderSettings::Reset();
  for (const char* bad : {"12_30", "a_0_0", "10_20_30_40_x_60"}) {
    Shaker(std::string("Bad") + bad)->OnSkyColor(bad);
    Frames(5);
    EXPECT_EQ(RenderSettings::ambientSkyColor(), RenderSettings::kDefaultAmbientSkyColor) << bad;
  }
}

TEST_F(CutSceneTest, TheBlurFlashOutlivesItsSequenceAndSwitchesOffBelowTheThreshold) {
  CameraShakeControl* shaker = Shaker();
  shaker->MotionBlur(0.2f);
  // Destroyed in the same frame it asked for the flash, so the flash cannot depend on the shaker
  // staying alive.
  engine::Destroy(shaker->gameObject());
  // Six frames are about 0.1 seconds, half of the 0.2 asked for, so the strength should lie
  // between its start and its peak.
  Frames(6);
  ASSERT_TRUE(Aberration().enabled);
  const float held = Aberration().intensity;
  EXPECT_GT(held, CameraShakeControl::kBlurStart);
  EXPECT_LT(held, CameraShakeControl::kBlurPeak);
  EXPECT_EQ(profile->chromaticAberration, engine::PostProcessingProfile{}.chromaticAberration)
      << "the shared profile is untouched";

  float last = 2;
  bool fell = false;
  // The limit of 600 frames makes a flash that does not end fail the check below instead of
  // looping forever.
  for (int frame = 0; frame < 600 && Aberration().enabled; ++frame) {
    Frames(1);
    if (Aberration().enabled) {
      EXPECT_GT(Aberration().intensity, CameraShakeControl::kBlurOff);
      if (Aberration().intensity < last) fell = true;
      last = Aberration().intensity;
    }
  }
  EXPECT_TRUE(fell);
  EXPECT_FALSE(Aberration().enabled);
  EXPECT_FLOAT_EQ(Aberration().intensity, 0);
}

TEST_F(CutSceneTest, EventsThatNeedTheBattleDoNothingWithoutIt) {
  CameraShakeControl* shaker = Shaker();
  // Destruction takes effect with the next frame, which is why one is run before the instance is
  // expected to be gone.
  engine::Destroy(battle->gameObject());
  Frames(1);
  ASSERT_EQ(BattleStageControl::Instance(), nullptr);
  shaker->IsDirectCallCamera = true;
  shaker->OnShake("1_1");
  EXPECT_FLOAT_EQ(shaker->_UpdateShakeTime, 1) << "falls back to the object";
  // These events have no fallback on the object and must simply return. The frames that follow
  // give any work they might have started a chance to show.
  shaker->MotionBlur(1);
  shaker->OnCloseWave("W1");
  shaker->OnShowBossName();
  shaker->OnUpVector("0,1,0");
  Frames(3);
  EXPECT_FALSE(profile->chromaticAberration.enabled);
}

TEST_F(CutSceneTest, LevelEventsReachTheNamedWaveTriggerShowAndBoss) {
  WaveControl::Services = {};
  auto* level = engine::GameObject::Create("LD")->AddComponent<LevelDesignControl>();
  battle->LevelDesignControl = level;
  engine::GameObject* waveObject = engine::GameObject::Create("W1");
  level->WaveMap["W1"] = waveObject->AddComponent<WaveControl>();
  engine::GameObject* triggerObject = engine::GameObject::Create("T1");
  level->TriggerEventControlMap["T1"] = triggerObject->AddComponent<TriggerEventControl>();
  // Switched off first, so that the event's effect, activating it, can be seen.
  triggerObject->SetActive(false);
  CameraShakeControl* shaker = Shaker();

  // W2, and below T2 and S9, are names the level or the show service does not know; each is tried
  // before the known one to show that it changes nothing.
  shaker->OnCloseWave("W2");
  EXPECT_TRUE(waveObject->activeSelf());
  shaker->OnCloseWave("W1");
  EXPECT_FALSE(waveObject->activeSelf());

  auto* sequence = engine::GameObject::Create("Seq")->AddComponent<CameraAnimatorControl>();
  sequence->OnTrigger("T2");
  EXPECT_FALSE(triggerObject->activeSelf());
  sequence->OnTrigger("T1");
  EXPECT_TRUE(triggerObject->activeSelf());

  std::vector<std::string> shows;
  // HasShow acts as the gate: S9 is refused here and must not get as far as BeginShow.
  WaveControl::Services.HasShow = [](const std::string& id) { return id == "S1"; };
  WaveControl::Services.BeginShow = [&](const std::string& id, std::function<void()>) { shows.push_back(id); };
  shaker->OnShow("S9");
  shaker->OnShow("S1");
  EXPECT_EQ(shows, (std::vector<std::string>{"S1"}));

  std::vector<std::string> names;
  // Both components report through this one hook, so the order of the calls decides which name
  // lands at which index.
  CameraAnimatorControl::Services.ShowBossName = [&](const std::string& name) { names.push_back(name); };
  shaker->OnShowBossName();
  sequence->OnShowBossName();
  EXPECT_TRUE(names.empty()) << "no boss, no name";
  CharacterControl* boss = SetUpCombatant("Boss", "M_SLIME", CampEnum::ENEMY_CAMP);
  // An ID set on the boss alone, so its displayed name can differ from its table name. The shake
  // event passes the first, the sequence the second.
  boss->CharacterNameID = "N_BOSS_SHOWN";
  level->Boss = boss;
  shaker->OnShowBossName();
  sequence->OnShowBossName();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0], boss->CharacterName()) << "the displayed name";
  EXPECT_EQ(names[1], boss->CharacterData->CharacterStaticData()->CHAR_NAME()) << "the table's name";
}

// The battle with a player's input, a HUD and one AI helper, and a cut-scene
// template: an animated mount under a root whose animator plays one
// second.
class CameraSequenceTest : public CutSceneTest {
 protected:
  void SetUp() override {
    CutSceneTest::SetUp();
    battle->UserControl = engine::GameObject::Create("Input")->AddComponent<UserControl>();
    hud = engine::GameObject::Create("HUD")->AddComponent<BattleHUDControl>();
    // Hidden at the start, so a sequence that shows it can be told from one that leaves it alone.
    hud->CameraTrackPanel = engine::GameObject::Create("CameraTrackPanel");
    hud->CameraTrackPanel->SetActive(false);
    battle->BattleHUDControl = hud;
    helpers = battle->gameObject()->AddComponent<HelpersControl>();
    battle->HelpersControl = helpers;
    helper = SetUpCombatant("Helper", "39003");
    helper->gameObject()->AddComponent<FSMAIControl>();
    helpers->Helpers.push_back(helper);
    Frames(1);
    // Ends whatever the HUD started in its first frame, so that it cannot alter the HUD while a
    // sequence is being tested.
    hud->StopAllCoroutines();
    WaveControl::Services = {};
    LevelDesignControl::Services = {};
  }
  void TearDown() override {
    WaveControl::Services = {};
    LevelDesignControl::Services = {};
    CutSceneTest::TearDown();
  }

  // Builds the root, its one-second animator and the mount, and returns the sequence without
  // running a frame, so a caller may still change it before it starts. Smoothing is off so that
  // the camera sits exactly on the mount and its position can be compared for equality.
  CameraAnimatorControl* Sequence(bool inUnlimited, bool inHideControl = true) {
    engine::GameObject* root = engine::GameObject::Create("CutScene");
    auto* animator = root->AddComponent<engine::Animator>();
    animator->state = "Fly";
    animator->length = 1;
    engine::GameObject* mount = engine::GameObject::Create("Mount");
    mount->transform()->SetParent(root->transform(), false);
    mount->transform()->SetPosition({0, 10, -5});
    auto* sequence = root->AddComponent<CameraAnimatorControl>();
    sequence->CameraTransform = mount->transform();
    sequence->IsUnlimite = inUnlimited;
    sequence->IsHideControl = inHideControl;
    sequence->IsSmooth = false;
    return sequence;
  }
  // Looks the component up through the helper each time, because ending a sequence replaces it; a
  // stored pointer would refer to the old one.
  bool HelperAIOn() const { return helper->FSMAIControl && helper->FSMAIControl->enabled(); }

  BattleHUDControl* hud = nullptr;
  HelpersControl* helpers = nullptr;
  CharacterControl* helper = nullptr;
};

TEST_F(CameraSequenceTest, ASequenceEndsByItselfAfterItsAnimationUnlessUnlimited) {
  // A Ref turns false once its object is destroyed, which is how the tests see that a sequence has
  // ended.
  engine::Ref<CameraAnimatorControl> limited = Sequence(false);
  Frames(2);
  EXPECT_FALSE(camera->enabled());
  EXPECT_FALSE(battle->UserControl->enabled());
  EXPECT_FALSE(hud->Visiable());
  EXPECT_TRUE(hud->CameraTrackPanel->activeSelf());
  EXPECT_EQ(hud->CameraAnimatorControl.get(), limited.get());
  EXPECT_FALSE(HelperAIOn());
  EXPECT_EQ(camera->transform()->position(), (engine::Vector3{0, 10, -5})) << "the camera rides the mount";
  // With the 2 frames above this makes 54, or 0.9 seconds of a one-second animation. The threshold
  // of 0.97 is reached after about 58 frames, inside the 10 more allowed below.
  Frames(52);
  EXPECT_TRUE(limited) << "not before 0.97 of its animation";
  ASSERT_TRUE(Until([&] { return !limited; }, 10));
  EXPECT_TRUE(camera->enabled());
  EXPECT_TRUE(battle->UserControl->enabled());
  EXPECT_TRUE(hud->Visiable());
  EXPECT_FALSE(hud->CameraTrackPanel->activeSelf());
  EXPECT_TRUE(HelperAIOn());

  engine::Ref<CameraAnimatorControl> unlimited = Sequence(true);
  // Three times the animation's length, so its end plainly does not stop this sequence; closing
  // the camera track does.
  Frames(180);
  ASSERT_TRUE(unlimited) << "still running three seconds on";
  EXPECT_FALSE(camera->enabled());
  hud->OnCloseCameraTrack();
  Frames(1);
  EXPECT_FALSE(unlimited);
  EXPECT_TRUE(camera->enabled());
}

TEST_F(CameraSequenceTest, SkippingShowsTheHUDAgainAndRestartsTheHelpersOnce) {
  engine::Ref<CameraAnimatorControl> sequence = Sequence(true);
  Frames(2);
  ASSERT_FALSE(hud->Visiable());
  // Kept for its address alone: a different address afterwards shows that the AI was restarted
  // with a new component.
  const FSMAIControl* stopped = helper->FSMAIControl.get();
  hud->OnCloseCameraTrack();
  const FSMAIControl* restarted = helper->FSMAIControl.get();
  // The sequence's object goes away with the next frame, so it can still be reached here. A second
  // restart would replace the helper's AI again.
  sequence->Cancel();
  EXPECT_EQ(helper->FSMAIControl.get(), restarted) << "a second cancel in the same frame changes nothing";
  EXPECT_NE(restarted, stopped);
  EXPECT_TRUE(HelperAIOn());
  EXPECT_TRUE(hud->Visiable());
  EXPECT_EQ(hud->CameraAnimatorControl.get(), nullptr);
  Frames(1);
  EXPECT_FALSE(sequence);
}

TEST_F(CameraSequenceTest, ASequenceThatKeepsTheHUDLeavesItAloneAndOneWithoutCameraDropsItself) {
  engine::Ref<CameraAnimatorControl> sequence = Sequence(true, false);
  Frames(2);
  EXPECT_TRUE(hud->Visiable());
  EXPECT_EQ(hud->CameraAnimatorControl.get(), nullptr);
  EXPECT_FALSE(camera->enabled());
  EXPECT_FALSE(HelperAIOn()) << "the helpers pause for every sequence";
  sequence->Cancel();
  Frames(1);
  EXPECT_TRUE(camera->enabled());

  // The stage still refers to the camera, but the search by tag now fails. The sequence must give
  // up without leaving camera or input switched off.
  camera->gameObject()->set_tag("Untagged");
  engine::Ref<CameraAnimatorControl> orphan = Sequence(false);
  Frames(2);
  EXPECT_FALSE(orphan);
  EXPECT_TRUE(camera->enabled());
  EXPECT_TRUE(battle->UserControl->enabled());
}

TEST_F(CameraSequenceTest, AllSetTriggerReachesEveryAnimatorOfTheSequence) {
  CameraAnimatorControl* sequence = Sequence(true);
  // One animator sits on the sequence's own object and one on a child, so the trigger has to reach
  // both levels.
  engine::GameObject* prop = engine::GameObject::Create("Prop");
  prop->transform()->SetParent(sequence->transform(), false);
  auto* propAnimator = prop->AddComponent<engine::Animator>();
  sequence->AllSetTrigger("Open");
  EXPECT_TRUE(propAnimator->IsTriggerSet("Open"));
  EXPECT_TRUE(sequence->GetComponent<engine::Animator>()->IsTriggerSet("Open"));
}

TEST_F(CameraSequenceTest, AWavesOpeningTemplateRunsAsASequenceAndHandsControlBack) {
  // The template names its mount by the child's name, and the one-second animator state sets how
  // long the sequence lasts.
  WriteContent("Camera/OpenFly.prefab", R"({
   "name": "OpenFly",
   "components": [
    {"type": "Animator", "fields": {"state": "Fly", "length": 1}},
    {"type": "CameraAnimatorControl", "fields": {"CameraTransform": "Mount", "IsSmooth": false}}
   ],
   "children": [{"name": "Mount", "position": [3, 8, -2]}]
  })");
  GameControl::Instance()->AccountManager->AccountData = std::make_shared<AccountData>();
  auto* level = engine::GameObject::Create("LD")->AddComponent<LevelDesignControl>();
  battle->LevelDesignControl = level;
  battle->IsGameStart = true;
  level->IsShowBossWarning = false;
  engine::GameObject* waveObject = engine::GameObject::Create("W");
  waveObject->transform()->SetParent(level->transform(), false);
  auto* wave = waveObject->AddComponent<WaveControl>();
  wave->LevelDesign = level;
  // No waiting time and no boss warning, so the opening sequence is running within the three
  // frames after the wave starts.
  wave->BeginWaitTime = 0;
  wave->StartCameraAnimatorControlPrefab = engine::Resources::LoadTemplate("Camera/OpenFly");
  ASSERT_TRUE(wave->StartCameraAnimatorControlPrefab);

  wave->StartWave();
  Frames(3);
  ASSERT_TRUE(hud->CameraAnimatorControl) << "the copy runs as a sequence";
  EXPECT_FALSE(camera->enabled());
  EXPECT_FALSE(hud->Visiable());
  EXPECT_EQ(camera->transform()->position(), (engine::Vector3{3, 8, -2}));
  // Two seconds at most, for a sequence that should end by itself after nearly one.
  ASSERT_TRUE(Until([&] { return !hud->CameraAnimatorControl; }, 120));
  EXPECT_TRUE(camera->enabled());
  EXPECT_TRUE(hud->Visiable());
}

// A signed-in account and a stage table with the first tutorial stage.
class ChangeSceneTest : public CutSceneTest {
 protected:
  void SetUp() override {
    CutSceneTest::SetUp();
    SceneStaticData::ResetForTests();
    ASSERT_TRUE(SceneStaticData::InitStaticData(
        "ID,LevelName,SceneType\n"
        "1_0,battle_tutorial,8\n"
        "2,battle_forest,1\n",
        true));
    game = GameControl::Instance();
    // Keeps the game's own start-up work from running alongside the stage change under test.
    game->StopAllCoroutines();
    if (!game->StageControl) game->StageControl = game->gameObject()->AddComponent<StageControl>();
    auto data = std::make_shared<::AccountData>();
    data->Info = AccountInfo{};
    data->Info->_id = "a1";
    game->AccountManager->AccountData = data;
    // A plain pointer: the account manager holds the data and keeps it alive.
    account = data.get();
  }
  void TearDown() override {
    SceneStaticData::ResetForTests();
    CutSceneTest::TearDown();
  }
  // Counts the end-of-game requests recorded so far, so a test can tell one report from a repeated
  // one.
  size_t Reports() const { return http->Routes("StageHandler.EndGame").size(); }

  GameControl* game = nullptr;
  ::AccountData* account = nullptr;
};

TEST_F(ChangeSceneTest, TheFirstTutorialStageIsReportedOnceThenTheStageLoads) {
  engine::testing::LogCapture log;
  CameraShakeControl* shaker = Shaker();
  shaker->OnChangeScene("2");
  Frames(2);
  ASSERT_EQ(Reports(), 1u);
  const boost::json::object body = http->Routes("StageHandler.EndGame").front().body;
  ASSERT_TRUE(body.contains("SceneData")) << body;
  // The report is about the tutorial stage, while the log lines below carry 2, the stage being
  // loaded.
  EXPECT_EQ(body.at("SceneData").at("SceneID"), "1_0");
  EXPECT_EQ(body.at("SceneData").at("StarString"), "111");
  EXPECT_EQ(body.at("GetReward"), 1);
  EXPECT_EQ(log.Count("Check 1-0 Record...2"), 1);
  EXPECT_EQ(log.Count("Save 1-0 Record...2"), 1);
  EXPECT_EQ(log.Count("Change Scene...2"), 1);
  EXPECT_EQ(log.Count("LoadLevel!!! ID:2, Name:battle_forest"), 1);

  // The account still holds no record of the tutorial, so the missing record alone must not cause
  // a second report.
  shaker->OnChangeScene("2");
  Frames(2);
  EXPECT_EQ(Reports(), 1u) << "not again before the record arrives";
}

TEST_F(ChangeSceneTest, AnAccountHoldingTheTutorialRecordSendsNoReport) {
  SceneData record;
  record.SceneID = "1_0";
  record.StarString = "111";
  // In place before the event is sent, so the check finds it: the save step is skipped and the
  // change of scene goes ahead.
  account->Scenes.push_back(record);
  engine::testing::LogCapture log;
  Shaker()->OnChangeScene("2");
  Frames(2);
  EXPECT_EQ(Reports(), 0u);
  EXPECT_EQ(log.Count("Save 1-0 Record...2"), 0);
  EXPECT_EQ(log.Count("Change Scene...2"), 1);
}

}  // namespace
