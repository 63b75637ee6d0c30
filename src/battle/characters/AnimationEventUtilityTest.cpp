/*
 * Drives the animation event receiver through real combatants: small skill, character and trigger
 * tables and JSON event sets are written first, then Hero() builds a combatant whose Init loads
 * the sets of its skills. The tests either inspect the clips the animator driver hands out or call
 * the receiver's operations directly with the strings an event would carry. Effects are read from
 * the stage's camera, the skill control, the log or the scene, after as many frames as a load or
 * timer needs. The last test leaves the small tables behind and checks the shipped content itself.
 */
#include "battle/characters/AnimationEventUtility.h"

#include "app/MiscSetting.h"
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/anim/AnimationEventHandlers.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessing.h"
#include "engine/render/Projector.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/VectorExpect.h"
#include "foundation/core/MathHelper.h"
#include "foundation/effects/EffectControl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Skills whose clips come from the shipped character state machine:
// Swordsman_Skill01 1.3 s, Swordsman_Skill02 0.9 s, Swordsman_Dash 0.5 s,
// Swordsman_Skill03 1.1 s, GolemKing_Attack01 1 s, Swordsman_PowerUp 1.6 s.
constexpr std::string_view kEventSkills =
    "ID,PROPERTY,ANIMATON_START,ANIMATON_CASTING,ANIMATON_FIRE,AnimationKey_Start,AnimationKey_Casting,"
    "AnimationKey_Fire,CD_TIME,USING_TIME\n"
    "K_FIRE,5,,,Swordsman_PowerUp,,,Hero/PowerFire,,0.5\n"
    "K_WHOLE,5,,,Swordsman_Skill02,,,Whole,,0.5\n"
    "K_SHARED_A,5,,,Swordsman_Skill01,,,A/Shared,,0.5\n"
    "K_SHARED_B,5,,,Swordsman_Dash,,,B/Shared,,0.5\n"
    "K_SAME,5,,Swordsman_Skill03,Swordsman_Skill03,,Same/SameCast,Same/SameFire,,0.5\n"
    "K_CD,5,,,GolemKing_Attack01,,,,30,0.5\n"
    "K_WARN,5,,,GolemKing_Attack01,,,,,0.5\n";
// K_NOROW is listed here but has no row in the skill table, which is the case of a character
// naming an unknown skill. The order of the list matters too: K_SHARED_B stands after K_SHARED_A,
// so its set is the later one under the short key "Shared".
constexpr std::string_view kEventCharacters =
    "ID,NAME,MODEL_NAME,TYPE,ATTRIBUTE_ID,Skills\n"
    "E_HERO,N_HERO,P_Hero,3,A_HERO,K_FIRE-K_WHOLE-K_NOROW-K_SHARED_A-K_SHARED_B-K_SAME\n"
    "E_OTHER,N_HERO,P_Hero,3,A_HERO,K_SAME\n";
constexpr std::string_view kEventTriggers =
    "SKILL_ID,INDEX,MISSILE_NAME,WARNINGEFFECT\n"
    "K_FIRE,1,M,\n"
    "K_WARN,1,M,\n"
    "K_WARN,2,M,FX_Warning_circle\n";

// Wraps comma-separated JSON entries into the document a stored set consists of. A stored time is
// a fraction of the clip, so 0.5 on a 1.6 s clip means 0.8 s.
std::string Set(std::string_view inEvents) {
  return "{\"AnimationEvents\": [" + std::string(inEvents) + "]}";
}

// Remembers each trigger that fired.
class TriggerRecorder : public CharacterSkillControl {
 public:
  std::vector<int32_t> fired;
  // Does not call the base class, so a trigger is only noted by its INDEX and nothing is launched
  // from it.
  void OnSkillTrigger(const SkillTriggerStaticData& inTrigger) override { fired.push_back(inTrigger.INDEX); }
};

class AnimationEventTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    // Reset before the tables load and again in TearDown, so what one test leaves in the utility
    // does not reach the next.
    AnimationEventUtility::ResetForTests();
    LoadTable<SkillStaticData>(kEventSkills);
    LoadTable<CharacterStaticData>(kEventCharacters);
    ASSERT_TRUE(SkillTriggerStaticData::InitStaticData(kEventTriggers, true));
    // The sets have to be on disk before Hero() runs, because that is when they are loaded. This
    // one names two different clips in its entries, to show that animationName does not filter
    // them.
    WriteContent("AnimationKeys/Hero/PowerFire.asset",
                 Set(R"({"animationName": "Other", "functionName": "OnFireMissile", "intParameter": 1, "time": 0.5},
                             {"animationName": "Swordsman_PowerUp", "functionName": "OnShake", "stringParameter": "0.2_0.5", "time": 0.25})"));
    WriteContent("AnimationKeys/Whole.asset", Set(R"({"functionName": "OnEffect", "time": 0.1})"));
    WriteContent("AnimationKeys/A/Shared.asset", Set(R"({"functionName": "FromA", "time": 0})"));
    WriteContent("AnimationKeys/B/Shared.asset", Set(R"({"functionName": "FromB", "time": 1})"));
    WriteContent("AnimationKeys/Same/SameCast.asset", Set(R"({"functionName": "CastKey", "time": 0.5})"));
    WriteContent("AnimationKeys/Same/SameFire.asset", Set(R"({"functionName": "FireKey", "time": 0.5})"));
  }
  void TearDown() override {
    AnimationEventUtility::ResetForTests();
    // Drops random values scripted by a test, so that one left unused cannot decide a pick in a
    // later test.
    MathHelper::ClearScript();
    CombatantTest::TearDown();
  }

  // A combatant of the row with its receiver, its stored sets loaded.
  // With `inShareWith`, it plays that combatant's state machine, as copies
  // of one template do.
  template <class Skill = CharacterSkillControl>
  CharacterControl* Hero(const std::string& name, std::string_view staticID = "E_HERO",
                         CharacterControl* inShareWith = nullptr) {
    CharacterControl* hero = MakeCombatant<Skill>(name);
    // The controller is swapped before Init, so the combatant is set up on the shared state
    // machine from the start.
    if (inShareWith)
      AnimatorOf(hero).set_runtimeAnimatorController(AnimatorOf(inShareWith).runtimeAnimatorController());
    hero->gameObject()->AddComponent<AnimationEventUtility>();
    hero->Init(Data(staticID), CampEnum::PLAYER_CAMP, true);
    // There is no floor in these scenes; without gravity the body stays where it was made and
    // positions can be compared exactly.
    hero->FallAcceleration = engine::Vector3::zero();
    Frames(3);
    return hero;
  }
  static AnimationEventUtility& Receiver(CharacterControl* c) {
    // Dereferences without a check, so the combatant must come from Hero(), which adds the
    // receiver.
    return *c->gameObject()->GetComponent<AnimationEventUtility>();
  }
  static CharacterAnimatorControl& Driver(CharacterControl* c) { return *c->CharacterAnimatorControl(); }
  static std::vector<std::string> Names(const std::vector<engine::AnimationEvent>& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.functionName);
    return names;
  }
  // The running skill as the skill runner sets it; the request's id tells
  // whether its start has passed.
  static void Running(CharacterControl* c, std::string_view inSkillID, std::string_view inRequested = {}) {
    // Sets the two members directly and so passes by the checks a normal use goes through. Leaving
    // out inRequested gives both the same id, a skill that has started; a different id stands for
    // a request still waiting for its start.
    c->CharacterSkillControl->NowSkillStaticData = SkillStaticData::GetStaticData(std::string(inSkillID));
    c->CharacterSkillControl->NowUseSkillInfo = std::make_shared<UseSkillInfo>(
        std::string(inRequested.empty() ? inSkillID : inRequested), engine::Vector3::forward());
  }
};

TEST_F(AnimationEventTest, StoredSetsLoadByShortKeyInSecondsOfTheirClip) {
  CharacterControl* hero = Hero("Hero");
  const auto& map = Driver(hero).AnimationEventKeyMap;
  // Six sets are loaded: one each for K_FIRE, K_WHOLE, K_SHARED_A and K_SHARED_B, and two for
  // K_SAME. A/Shared and B/Shared both shorten to "Shared", which leaves five keys.
  EXPECT_THAT(map, ::testing::SizeIs(5)) << "the row K_NOROW is skipped; the shared key holds one set";

  // Every entry of the set, whatever clip it was taken from, in stored order.
  const auto* fire = Driver(hero).GetCurrentAnimationEvents("PowerFire");
  ASSERT_NE(fire, nullptr);
  EXPECT_THAT(Names(*fire), ::testing::ElementsAre("OnFireMissile", "OnShake"));
  EXPECT_FLOAT_EQ((*fire)[0].time, 0.8f) << "0.5 of the 1.6 s clip";
  EXPECT_FLOAT_EQ((*fire)[1].time, 0.4f);
  EXPECT_EQ((*fire)[0].intParameter, 1);

  ASSERT_NE(Driver(hero).GetCurrentAnimationEvents("Whole"), nullptr) << "a path without '/' is its own short key";
  const auto* shared = Driver(hero).GetCurrentAnimationEvents("Shared");
  ASSERT_NE(shared, nullptr);
  EXPECT_THAT(Names(*shared), ::testing::ElementsAre("FromB")) << "the set loaded last wins";
  // The stored time is 1, the very end of the clip, so the seconds equal the clip's length. Scaled
  // by K_SHARED_A's 1.3 s clip it would read 1.3.
  EXPECT_FLOAT_EQ((*shared)[0].time, 0.5f) << "in seconds of its own clip, the 0.5 s dash";
}

TEST_F(AnimationEventTest, AttachingGoesOnThisCombatantsOwnClipAndTheFireKeyWins) {
  // Both play one loaded state machine, so they share its clips.
  CharacterControl* hero = Hero("Hero");
  // Passing hero makes both play the same controller object. With separate controllers the clips
  // would differ anyway and the isolation checked below would hold trivially, hence the assertion
  // that follows.
  CharacterControl* other = Hero("Other", "E_OTHER", hero);
  ASSERT_EQ(Driver(hero).GetClip("Swordsman_Skill03", false), Driver(other).GetClip("Swordsman_Skill03", false))
      << "not shared: the test shows nothing";

  // The events the clips ship with, which the swaps below must leave alone.
  const auto shipped = Names(Driver(other).GetClip("Swordsman_Skill03", false)->events);
  const auto golem = Names(Driver(hero).GetClip("GolemKing_Attack01", false)->events);
  ASSERT_NE(shipped, Names(std::vector<engine::AnimationEvent>{})) << "the shipped clip carries its fire events";

  Running(hero, "K_SAME");
  // Passing true puts the running skill's stored set on the clip; the calls with false only look
  // the clip up. Running() must come first, since it decides which set is used.
  const auto clip = Driver(hero).GetClip("Swordsman_Skill03", true);
  ASSERT_TRUE(clip);
  EXPECT_THAT(Names(clip->events), ::testing::ElementsAre("FireKey")) << "casting and fire on one clip: fire wins";
  // Half of the 1.1 s clip. Both sets store 0.5, so the time alone would not tell them apart; the
  // function name does.
  EXPECT_FLOAT_EQ(clip->events[0].time, 0.55f);
  EXPECT_EQ(Names(Driver(other).GetClip("Swordsman_Skill03", false)->events), shipped)
      << "another combatant's clip keeps its own events";

  // A skill without a stored set leaves the clip as it was.
  Running(hero, "K_CD");
  EXPECT_EQ(Names(Driver(hero).GetClip("GolemKing_Attack01", true)->events), golem);
  // The swap made for K_SAME stays on this combatant's clip after another skill has become the
  // running one.
  EXPECT_THAT(Names(Driver(hero).GetClip("Swordsman_Skill03", false)->events), ::testing::ElementsAre("FireKey"));
}

TEST_F(AnimationEventTest, FireMissileWaitsForTheNextSkillsStartAndUseDeadSkillSkipsTheChecks) {
  CharacterControl* hero = Hero<TriggerRecorder>("Hero");
  auto& skills = static_cast<TriggerRecorder&>(*hero->CharacterSkillControl);
  AnimationEventUtility& receiver = Receiver(hero);

  // K_FIRE is the running row while K_WHOLE is the one requested. Trigger 1 of K_FIRE exists, so
  // only the difference between the two ids can hold the missile back.
  Running(hero, "K_FIRE", "K_WHOLE");
  receiver.OnFireMissile(1);
  EXPECT_TRUE(skills.fired.empty()) << "the requested skill has not started yet";
  Running(hero, "K_FIRE");
  receiver.OnFireMissile(1);
  EXPECT_THAT(skills.fired, ::testing::ElementsAre(1));
  // The running skill is unchanged from the call that just fired, which leaves the switch as the
  // only reason for silence.
  receiver.IsEnable = false;
  receiver.OnFireMissile(1);
  EXPECT_THAT(skills.fired, ::testing::SizeIs(1)) << "the switch is off";
  receiver.IsEnable = true;

  // A skill in its cooldown is refused by the use checks, but a dying
  // combatant's last skill is cast all the same.
  skills.NowSkillStaticData = nullptr;
  // Both members are cleared so that a null row after OnUseSkill can only mean a refusal, not a
  // leftover of K_FIRE.
  skills.NowUseSkillInfo.reset();
  // Starts the cooldown by hand. No frame runs before the two uses below, so the 30 s of the row
  // cannot have passed.
  skills.SetSkillCDTime(CooldownTimeType::Skill, "K_CD");
  receiver.OnUseSkill("K_CD");
  EXPECT_EQ(skills.NowSkillStaticData, nullptr) << "refused";
  receiver.OnUseDeadSkill("K_CD");
  ASSERT_NE(skills.NowSkillStaticData, nullptr);
  EXPECT_EQ(skills.NowSkillStaticData->ID, "K_CD");
  receiver.OnUseDeadSkill("NO_SUCH_SKILL");
  EXPECT_EQ(skills.NowSkillStaticData->ID, "K_CD") << "a skill without a row does nothing";
}

TEST_F(AnimationEventTest, ShakeAndZoomReadTheirFieldsAndZoomFillsInTheBuildsCamera) {
  BattleStageControl* battle = MakeBattle();
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  CharacterControl* hero = Hero("Hero");
  // OnZoom acts only for the combatant registered here, so this has to be set before the first
  // zoom.
  battle->MainPlayerControl = hero;
  // The height and offset a zoom string may leave out. Values unlike any number in the strings
  // show where each field came from.
  MiscSetting::Instance().CameraSetting.Height = 7;
  MiscSetting::Instance().CameraSetting.TargetOffset = 1.5f;
  AnimationEventUtility& receiver = Receiver(hero);

  // The fields are time, length, height and offset, of which the first two are required. "1_5"
  // gives time 1 and length 5, and takes height 7 and offset 1.5 from the settings.
  receiver.OnZoom("1_5");
  EXPECT_FLOAT_EQ(camera->KeyControlTime, 1);
  EXPECT_EQ(camera->KeyCameraSetting, (CameraSetting{5, 7, 1.5f}));
  receiver.OnZoom("1_6_3_x");
  EXPECT_EQ(camera->KeyCameraSetting, (CameraSetting{6, 3, 1.5f})) << "an unreadable offset takes the build's";
  receiver.OnZoom("1");
  // "1" lacks the length and "x_5" has an unreadable time. Both are dropped whole, so the setting
  // of the previous zoom stays.
  receiver.OnZoom("x_5");
  EXPECT_EQ(camera->KeyCameraSetting, (CameraSetting{6, 3, 1.5f})) << "no time or length: no zoom";
  battle->MainPlayerControl = nullptr;
  receiver.OnZoom("2_5");
  EXPECT_EQ(camera->KeyCameraSetting, (CameraSetting{6, 3, 1.5f})) << "only the controlled hero zooms";
  // The refused "2_5" left the time alone as well; otherwise it would read 2.
  EXPECT_FLOAT_EQ(camera->KeyControlTime, 1);

  // No main player is set at this point, so the shakes below also show that OnShake, unlike
  // OnZoom, is not limited to the controlled hero.
  receiver.OnShake("0.2");
  EXPECT_EQ(camera->_UpdateShakeTime, 0) << "one field is not a shake";
  receiver.OnShake("0.2_0.5");
  EXPECT_FLOAT_EQ(camera->_ShakeVector.y, 0.2f);
  // The string carries only the strength, 0.2, and the duration, 0.5; the frequency is not part of
  // it.
  EXPECT_FLOAT_EQ(camera->_ShakeFrequency, 70);
  EXPECT_FLOAT_EQ(camera->_ShakeTime, 0.5f);
  EXPECT_FLOAT_EQ(camera->_UpdateShakeTime, 0.5f);
}

TEST_F(AnimationEventTest, AWarningProjectsOnlyForATriggerWithAWarningEffect) {
  // The shipped material and prefab are copied into the test's content, so the effect is built
  // from the real assets.
  WriteContent("Materials/FX_Warning_Circle.mat", ShippedText("Materials/FX_Warning_Circle.mat"));
  WriteContent("Projector/WarningProjector.prefab", ShippedText("Projector/WarningProjector.prefab"));
  CharacterControl* hero = Hero("Hero");
  Running(hero, "K_WARN");
  // The warning is placed at the missile position stored under its trigger's index, so the entry
  // for 2 must exist before OnWarningEffect is called with 2.
  hero->CharacterSkillControl->MissilePosMap[2] = {3, 0, 4};
  AnimationEventUtility& receiver = Receiver(hero);
  auto warnings = [&] { return hero->gameObject()->GetComponentsInChildren<engine::Projector>(true); };

  // The fields are trigger index, size and angle. These three calls each break one condition while
  // the others hold or cannot matter.
  receiver.OnWarningEffect("1_4_30");
  receiver.OnWarningEffect("2_4");
  receiver.OnWarningEffect("9_4_30");
  // The projector may appear some frames after the call, so a check without waiting would pass
  // even if one were on its way.
  Frames(3);
  EXPECT_THAT(warnings(), ::testing::IsEmpty()) << "an empty WARNINGEFFECT, too few fields, no trigger row";

  receiver.OnWarningEffect("2_4_30");
  ASSERT_TRUE(Until([&] { return !warnings().empty(); }, 10));
  engine::Projector* projector = warnings().front();
  EXPECT_FLOAT_EQ(projector->orthographicSize, 4);
  engine::Transform* placed = projector->transform();
  EXPECT_EQ(placed->parent(), hero->CharacterSkillControl->transform());
  EXPECT_NEAR(placed->localEulerAngles().x, 90, 1e-3);
  // The third field becomes the turn about y. The 90 degrees about x do not come from the string.
  EXPECT_NEAR(placed->localEulerAngles().y, 30, 1e-3);
  engine::testing::ExpectNear(placed->position(), {3, 0, 4}, 1e-4f);
  ASSERT_NE(projector->GetComponent<EffectControl>(), nullptr);
  EXPECT_FLOAT_EQ(projector->GetComponent<EffectControl>()->LiveTime, AnimationEventUtility::WarningLiveTime);
}

TEST_F(AnimationEventTest, ASecondHideRestartsTheTimer) {
  CharacterControl* hero = Hero("Hero");
  AnimationEventUtility& receiver = Receiver(hero);
  // Capturing starts before the call with 0, whose message is the thing looked for.
  engine::testing::LogCapture log;
  receiver.OnSetHidden(0);
  EXPECT_TRUE(hero->Visible());
  EXPECT_TRUE(log.Contains("OnSetHidden")) << "a time of 0 is logged";

  // Base attack speed 0 and current 1: the time stays as given.
  receiver.OnSetHidden(1);
  Frames(1);
  EXPECT_FALSE(hero->Visible());
  // With the clock near 0 at the start, the first hide would end a little after 1 s. The second
  // begins just past 0.6, so the check at second + 0.7, about 1.3, lies after the first end and
  // before the second at about 1.6.
  Until([] { return engine::Time::time() > 0.6f; });
  const float second = engine::Time::time();
  receiver.OnSetHidden(1);
  Until([&] { return engine::Time::time() > second + 0.7f; });
  EXPECT_FALSE(hero->Visible()) << "the first hide's end does not show the body";
  ASSERT_TRUE(Until([&] { return hero->Visible(); }, 60));
  // The end is noticed only on a frame, so two frames of slack are allowed.
  EXPECT_NEAR(engine::Time::time(), second + 1, 2 * kFrame);
}

TEST_F(AnimationEventTest, SoundPicksOneNameAndPartnersStaySilent) {
  for (const char* name : {"SndA", "SndB", "SndC"}) {
    // Each sound needs a clip file and a prefab whose AudioSource names it. playOnAwake is off, so
    // loading the prefab does not start the sound by itself.
    WriteContent(std::string("Sound/") + name + ".clip", R"({"length": 0.5})");
    WriteContent(std::string("Sound/") + name + ".prefab",
                 std::string(R"({"name": ")") + name + R"(", "components": [{"type": "AudioSource",
                 "fields": {"clip": "Sound/)" + name + R"(", "playOnAwake": false}}]})");
  }
  BattleStageControl* battle = MakeBattle();
  CharacterControl* hero = Hero("Hero");
  CharacterControl* partner = Hero("Partner");
  battle->MainPlayerControl = hero;
  auto played = [](CharacterControl* c) {
    std::vector<std::string> clips;
    // An entry may have no source or no clip yet; such entries are left out, so an empty result
    // means no sound has been set up.
    for (const auto& [id, source] : c->CharacterSoundControl.AudioSourceMap)
      if (source && source->clip) clips.push_back(source->clip->name);
    return clips;
  };

  // The scripted value is used as a zero-based index into the comma-separated names: 2 picks the
  // third, SndC.
  MathHelper::ScriptRandomInt({2});
  Receiver(hero).OnSound("SndA,SndB,SndC");
  ASSERT_TRUE(Until([&] { return !played(hero).empty(); }, 30));
  EXPECT_THAT(played(hero), ::testing::ElementsAre(::testing::HasSubstr("SndC")));

  // The partner is in the same camp and has the same row as the hero; it differs only in not being
  // the stage's MainPlayerControl.
  Receiver(partner).OnSound("SndA,SndB,SndC");
  // Sounds are loaded over several frames, so silence counts only after a wait as generous as the
  // one the hero's sound was given.
  Frames(30);
  EXPECT_THAT(played(partner), ::testing::IsEmpty()) << "the controlled hero's partner makes no sound";
}

TEST_F(AnimationEventTest, OnlyTheFixedTableIsReachableAndAnUnknownNameIsLogged) {
  CharacterControl* hero = Hero("Hero");
  engine::testing::LogCapture log;
  engine::AnimationEvent unknown;
  unknown.functionName = "Destroy";
  // Send returns how many receivers took the event, so 0 means the name was not found in the
  // table.
  EXPECT_EQ(engine::AnimationEventHandlers::Send(*hero->gameObject(), unknown), 0);

  // From a stored set, through the animator: logged and dropped.
  auto clip = Driver(hero).GetClip("idle", false);
  ASSERT_TRUE(clip);
  // Replaces the events of the clip the body is playing, so the animator itself raises the unknown
  // event 0.1 s into idle.
  clip->events = {unknown};
  clip->events[0].time = 0.1f;
  Frames(20);
  EXPECT_TRUE(log.Contains("no handler for event \"Destroy\""));
  EXPECT_FALSE(hero->IsDestroying());

  engine::AnimationEvent shake;
  shake.functionName = "OnShake";
  shake.stringParameter = "0.2_0.5";
  // The counterpart to the unknown name: a name in the table is delivered. There is no stage or
  // camera in this test, so only the delivery is checked, not a shake.
  EXPECT_EQ(engine::AnimationEventHandlers::Send(*hero->gameObject(), shake), 1);
}

TEST_F(AnimationEventTest, MotionBlurRisesFadesAndSwitchesOff) {
  BattleStageControl* battle = MakeBattle();
  engine::GameObject* eye = engine::GameObject::Create("MainCamera");
  auto* lens = eye->AddComponent<engine::Camera>();
  // The blur works on the effects component found with the stage's camera, so camera, effects and
  // control sit on one object.
  auto* effects = eye->AddComponent<engine::PostProcessingBehaviour>();
  auto* camera = eye->AddComponent<GameCameraControl>();
  camera->MainCamera = lens;
  battle->GameCameraControl = camera;
  CharacterControl* hero = Hero("Hero");

  Receiver(hero).MotionBlur(0.5f);
  Frames(3);
  // The test assigns no profile, yet one must exist once the blur has started.
  ASSERT_TRUE(effects->profile);
  EXPECT_TRUE(effects->profile->chromaticAberration.enabled);
  EXPECT_GT(effects->profile->chromaticAberration.intensity, 0.3f);
  ASSERT_TRUE(Until([&] { return !effects->profile->chromaticAberration.enabled; }, 600));
  EXPECT_FLOAT_EQ(effects->profile->chromaticAberration.intensity, 0);
  // A lower bound on the whole course: an effect that switched off at once would also end with
  // intensity 0.
  EXPECT_GT(engine::Time::time(), 0.5f);
}

// The shipped sets read, call only operations of the receiver, and were
// taken from the clip their skill row plays for that key; the shipped
// warning projectors are projectors.
TEST_F(AnimationEventTest, TheShippedSetsAndProjectorsAreWellFormed) {
  const std::filesystem::path content = std::filesystem::path(GAME_SOURCE_DIR) / "content";
  ASSERT_TRUE(SkillStaticData::InitStaticData(ShippedText("StaticData/SKILL.txt"), true));
  // Maps each key to the clip its row plays for that phase. Rows without a key all write to the
  // empty string, which no asset path produces.
  std::map<std::string, std::string> clipOfKey;
  for (const auto& [id, row] : SkillStaticData::s_StaticDataMap) {
    clipOfKey[row.AnimationKey_Start] = row.ANIMATON_START;
    clipOfKey[row.AnimationKey_Casting] = row.ANIMATON_CASTING;
    clipOfKey[row.AnimationKey_Fire] = row.ANIMATON_FIRE;
  }
  // From here on resources come from the shipped content instead of the files SetUp wrote.
  engine::Resources::SetRoot(content);
  engine::GameObject* receiverObject = engine::GameObject::Create("Receiver");
  // The object has no combatant, so the switch is off while every stored event is sent. Send still
  // counts an event whose operation is switched off, so the names are checked without effects.
  receiverObject->AddComponent<AnimationEventUtility>()->IsEnable = false;
  int sets = 0;
  for (const auto& file : std::filesystem::recursive_directory_iterator(content / "AnimationKeys")) {
    if (file.path().extension() != ".asset") continue;
    // Turns a file path into the form used in the skill table: AnimationKeys/Hero/PowerFire.asset
    // becomes Hero/PowerFire, with forward slashes on every platform.
    const std::string key = std::filesystem::relative(file.path(), content / "AnimationKeys").replace_extension().generic_string();
    const auto set = engine::Resources::LoadSettings<AnimationEventsSaveData>("AnimationKeys/" + key);
    ASSERT_TRUE(set) << key;
    EXPECT_FALSE(set->AnimationEvents.empty()) << key;
    for (const AnimationSaveData& stored : set->AnimationEvents) {
      EXPECT_EQ(engine::AnimationEventHandlers::Send(*receiverObject, stored.CreateEvent()), 1)
          << key << ": " << stored.functionName;
      // For a key no row uses, operator[] yields an empty string, so a set that names a clip but
      // belongs to no skill fails here too.
      EXPECT_EQ(stored.animationName, clipOfKey[key]) << key;
      EXPECT_GE(stored.time, 0.0f);
      // Times are fractions that get multiplied by the clip's length; one above 1 would lie past
      // the clip's end.
      EXPECT_LE(stored.time, 1.0f);
    }
    ++sets;
  }
  // Without this the test would pass on an empty folder, since the loop would have checked
  // nothing.
  EXPECT_GE(sets, 6);
  for (std::string_view path : {AnimationEventUtility::WarningCircleProjector, AnimationEventUtility::WarningFanProjector}) {
    engine::GameObject* projector = engine::Resources::LoadTemplate(path);
    ASSERT_NE(projector, nullptr) << path;
    EXPECT_NE(projector->GetComponentInChildren<engine::Projector>(true), nullptr) << path;
    // The loaded template belongs to the caller here and is destroyed after its check.
    engine::Destroy(projector);
  }
}

}  // namespace
