/*
 * Plays the action in a one-state graph on a monster and checks how long it walks, when it ends
 * and whether the main player's attack was tapped. SetUp builds the battle, HUD, input and one
 * usable trigger volume. Run advances the graph frame by frame and leaves its step count in
 * walked, and Tapped reads the hero's running skill. Changes to the scene have to be made before
 * Run or from its onTick callback.
 */
#include "battle/ai/GoNextTriggerPos.h"

#include "battle/ai/testing/AIGraphFixture.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/WarriorsStyleControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/scene/TriggerEventControl.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace ai_testing;

constexpr float kThirtyFps = 1.0f / 30.0f;

// A monster walking for a trigger volume whose marker lies 20 ahead, and a
// main player whose first normal attack is S_HIT, steered through the HUD's
// button set as the player's input does.
class GoNextTriggerPosTest : public AIGraphTest {
 protected:
  void SetUp() override {
    AIGraphTest::SetUp();
    UserControl::ResetForTests();
    battle = MakeBattle();
    battle->LevelDesignControl = engine::GameObject::Create("Level")->AddComponent<LevelDesignControl>();
    hero = SetUpCombatant("Main", "39003");
    hero->transform()->SetPosition({-30, 0, 0});
    hero->CharacterData->NormalSkillList() = {"S_HIT"};
    battle->MainPlayerControl = hero;
    // TapAttack reaches the buttons through the battle and its HUD and does nothing when a link is
    // missing, so both are attached here.
    auto* hud = engine::GameObject::Create("HUD")->AddComponent<BattleHUDControl>();
    hud->WarriorsButtonStyle = engine::GameObject::Create("Buttons")->AddComponent<WarriorsStyleControl>();
    battle->BattleHUDControl = hud;
    auto* input = battle->gameObject()->AddComponent<UserControl>();
    battle->UserControl = input;
    input->Init(hero);

    trigger = AddTrigger("T1", {0, 0, 20});
    monster = Monster("Wolf");
    // No ground in these tests: nothing may pull the character down.
    monster->FallAcceleration = {};
  }

  // The name is also the map key and so sets the volume's place in the search order. Without
  // withFlag the volume has no marker and the search has to pass it over.
  TriggerEventControl* AddTrigger(const std::string& name, engine::Vector3 flagAt, bool withFlag = true) {
    auto* t = engine::GameObject::Create(name)->AddComponent<TriggerEventControl>();
    if (withFlag) {
      engine::GameObject* flag = engine::GameObject::Create(name + "Flag");
      flag->transform()->SetPosition(flagAt);
      t->DirectionFlag = flag;
    }
    battle->LevelDesignControl->TriggerEventControlMap[name] = t;
    return t;
  }

  // Runs the action, then a probe that never ends; the ticks until the
  // probe started, or -1. walked counts the ticks the character moved.
  int Run(const std::string& fields = "{}", const std::function<void(int)>& onTick = {}) {
    // The probe stands second in the action list, so its start event shows that the action under
    // test has ended.
    ai = Runner(monster, Graph("Go", R"({"DefaultState": "A", "States": [{"Name": "A", "PollingTime": 100,
        "Actions": [{"type": "GoNextTriggerPos", "fields": )" + fields +
                                         R"(}, {"type": "ProbeAction", "fields": {"Key": "after"}}]}]})"));
    EXPECT_TRUE(ai->StartAI());
    walked = 0;
    // 300 ticks of 1/30 s make 10 s, well past the longest timeout used here, so an action that
    // hangs gives -1 instead of an endless loop.
    for (int tick = 1; tick <= 300; ++tick) {
      const engine::Vector3 before = monster->transform()->position();
      Frames(1, kThirtyFps);
      if (monster->transform()->position() != before) ++walked;
      // Comes before the end check, so the callback also sees the tick in which the probe started.
      if (onTick) onTick(tick);
      if (CountEvents("start:after") == 1) return tick;
    }
    return -1;
  }

  // A hero with no running skill counts as not tapped.
  bool Tapped() const {
    const SkillStaticData* running = hero->CharacterSkillControl->NowSkillStaticData;
    return running && running->ID == "S_HIT";
  }

  BattleStageControl* battle = nullptr;
  CharacterControl* hero = nullptr;
  CharacterControl* monster = nullptr;
  TriggerEventControl* trigger = nullptr;
  FSMAIControl* ai = nullptr;
  int walked = 0;
};

TEST_F(GoNextTriggerPosTest, WalksForTheTimeoutThenTapsAttackForTheMainPlayerOnce) {
  bool tappedEarly = false;
  const int ticks = Run("{}", [&](int tick) {
    // Tick 54 is at 1.8 s, still short of the 2 s timeout. Later ticks are not judged, as the tap
    // may fall there.
    if (tick < 55) tappedEarly |= Tapped();
  });
  ASSERT_GT(ticks, 0);
  // 2 s of 1/30 s frames.
  EXPECT_GE(walked, 59);
  EXPECT_LE(walked, 62);
  EXPECT_FALSE(tappedEarly);
  EXPECT_TRUE(Tapped()) << "the tap casts the main player's first normal attack";
  const engine::Vector3 at = monster->transform()->position();
  EXPECT_GT(at.z, 1.0f) << "walked towards the marker";
  // The marker lies straight ahead along z, so any drift in x would mean a wrong direction.
  EXPECT_NEAR(at.x, 0, 1e-3f);
  EXPECT_EQ(CountEvents("start:after"), 1);
}

TEST_F(GoNextTriggerPosTest, TheTimeoutCountsFrameDurations) {
  ASSERT_GT(Run(R"({"Timeout": 0.5})"), 0);
  // 0.5 s is 15 frames of 1/30 s; the range leaves room for a frame or two at the start and end.
  EXPECT_GE(walked, 14);
  EXPECT_LE(walked, 17);
  EXPECT_TRUE(Tapped());
}

TEST_F(GoNextTriggerPosTest, EndsWithoutTappingWhenTheVolumeSwitchesOff) {
  const int ticks = Run("{}", [&](int tick) {
    // The callback runs after the frame's move, so up to 20 steps can be counted before the next
    // pass of Process finds the volume off.
    if (tick == 20) trigger->gameObject()->SetActive(false);
  });
  ASSERT_GT(ticks, 0);
  EXPECT_GE(walked, 12);
  EXPECT_LE(walked, 20) << "the walk stops once the volume is off";
  EXPECT_FALSE(Tapped());
  EXPECT_GT(monster->transform()->position().z, 0.1f);
}

TEST_F(GoNextTriggerPosTest, EndsAtOnceWithoutMovingWhenItCannotStart) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
  };
  const Case cases[] = {
      {"no active volume", [this] { trigger->gameObject()->SetActive(false); }},
      {"a disabled volume", [this] { trigger->set_enabled(false); }},
      {"a volume without marker", [this] { trigger->DirectionFlag = nullptr; }},
      {"a dead character", [this] { monster->CharacterData->DirectSetHP(0); }},
      {"a movement lock",
       [this] {
         ::CharacterAnimatorControl* animation = monster->CharacterAnimatorControl();
         animation->IsIdleHit = true;
         animation->MotionMoveLimitTime = 1e6f;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives each case a fresh scene. The first TearDown matches the SetUp that gtest ran before
    // the body, and gtest's own TearDown clears the last one. The lambdas capture this, so they
    // act on the objects SetUp has just made.
    TearDown();
    SetUp();
    c.arrange();
    // A tick above 0 is required even here: an action that cannot start must still end and let the
    // probe follow.
    EXPECT_GT(Run(), 0);
    EXPECT_EQ(walked, 0);
    EXPECT_EQ(monster->transform()->position(), engine::Vector3{});
    EXPECT_FALSE(Tapped());
  }
}

TEST_F(GoNextTriggerPosTest, PicksTheFirstUsableVolumeInNameOrder) {
  TriggerEventControl* found = nullptr;
  AddTrigger("A0", {}, false);  // no marker
  TriggerEventControl* off = AddTrigger("A1", {5, 0, 0});
  off->gameObject()->SetActive(false);
  // Added after T1 but sorted before it, so B2 must win once A0 and A1 are passed over.
  TriggerEventControl* next = AddTrigger("B2", {-5, 0, 0});
  ASSERT_TRUE(GoNextTriggerPos::GetActiveTirrger(found));
  EXPECT_EQ(found, next);
  next->set_enabled(false);
  ASSERT_TRUE(GoNextTriggerPos::GetActiveTirrger(found));
  EXPECT_EQ(found, trigger);
  trigger->gameObject()->SetActive(false);
  // found still holds T1 from the search before, so the null below proves that a failed search
  // clears the result.
  EXPECT_FALSE(GoNextTriggerPos::GetActiveTirrger(found));
  EXPECT_EQ(found, nullptr);
}

}  // namespace
