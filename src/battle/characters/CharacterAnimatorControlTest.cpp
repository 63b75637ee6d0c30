/*
 * Drives a combatant's animation driver through its public calls and checks what reaches the
 * animator: parameters, triggers, state, clip and playback speed. The combatants come from the
 * shared fixture, which also supplies the frame stepping. Checks on parameters read the animator
 * straight after the call, before another frame can use up a trigger; checks on timing step frames
 * and compare against the game time. Several tests first plant a value or state that a wrong call
 * would disturb, so that an unchanged reading means something.
 */
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/testing/CombatantFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class CharacterAnimatorControlTest : public combatant_testing::CombatantTest {
 protected:
  CharacterControl* Hero() {
    CharacterControl* hero = SetUpCombatant("Hero", "39003");
    return hero;
  }
  // Puts the body straight into a state of layer 0, so a test need not reach it through
  // transitions; the state is given by its full path, as in "Base Layer.PowerHit.thrown_big".
  static void Play(CharacterControl* character, const std::string& state, float normalizedTime = 0.0f) {
    AnimatorOf(character).Play(state, 0, normalizedTime);
  }
};

// No frame runs between a row's act and its check, so a trigger is still set when it is read. The
// values need not match the argument: HitFly(2) has to leave 3 in HitFlyPower.
TEST_F(CharacterAnimatorControlTest, EachCommandSetsItsParameter) {
  using Act = std::function<void(CharacterAnimatorControl&, CharacterControl&)>;
  using Check = std::function<bool(engine::Animator&, CharacterAnimatorControl&)>;
  struct Case {
    const char* what;
    Act act;
    Check holds;
  };
  const Case cases[] = {
      {"running", [](auto& a, auto&) { a.Move(); },
       [](auto& m, auto&) { return m.GetBool("Move") && !m.GetBool("Walk_front"); }},
      {"walking forward ends the run",
       [](auto& a, auto& c) {
         c.SetWalkType(EWalkType::WalkType_Forward);
         // The run bool is set by hand so that the check shows Move() clearing it when the walk
         // type takes over.
         a.Animator()->SetBool("Move", true);
         a.Move();
       },
       [](auto& m, auto&) { return m.GetBool("Walk_front") && !m.GetBool("Move"); }},
      {"walking left", [](auto& a, auto& c) { c.SetWalkType(EWalkType::WalkType_Left); a.Move(); },
       [](auto& m, auto&) { return m.GetBool("Walk_left") && !m.GetBool("Walk_right"); }},
      {"stopping all but one",
       [](auto& a, auto&) {
         // All five bools start true; the one that stays true was spared, and the other four were
         // really cleared.
         for (const char* b : {"Move", "Walk_front", "Walk_back", "Walk_left", "Walk_right"}) a.Animator()->SetBool(b, true);
         a.StopMove("Walk_back");
       },
       [](auto& m, auto&) {
         return m.GetBool("Walk_back") && !m.GetBool("Move") && !m.GetBool("Walk_front") && !m.GetBool("Walk_left") &&
                !m.GetBool("Walk_right");
       }},
      {"standing", [](auto& a, auto&) { a.Stand(true); }, [](auto& m, auto&) { return m.GetBool("Stand"); }},
      {"run and attack speeds",
       [](auto& a, auto&) {
         a.SetRunMotionSpeed(1.5f);
         a.SetAttackSpeed(2.0f);
       },
       [](auto& m, auto&) { return m.GetFloat("Speed") == 1.5f && m.GetFloat("AttackSpeed") == 2.0f; }},
      {"turning left", [](auto& a, auto&) { a.Turn(true); },
       [](auto& m, auto&) { return m.IsTriggerSet("Turn_Left") && !m.IsTriggerSet("Turn_Right"); }},
      {"turns reset",
       [](auto& a, auto&) {
         a.Turn(true);
         a.Turn(false);
         a.ResetTurn();
       },
       [](auto& m, auto&) { return !m.IsTriggerSet("Turn_Left") && !m.IsTriggerSet("Turn_Right"); }},
      {"a hit from behind", [](auto& a, auto&) { a.OnHit(1, false); },
       [](auto& m, auto& a) { return m.IsTriggerSet("Hit_back") && !m.IsTriggerSet("Hit_front") && !a.IsIdleHit; }},
      {"a hit from the front on an idle body", [](auto& a, auto&) { a.OnHit(0, true); },
       [](auto& m, auto& a) { return m.IsTriggerSet("Hit_front") && a.IsIdleHit; }},
      {"a hit fly", [](auto& a, auto&) { a.HitFly(2.0f); },
       [](auto& m, auto&) { return m.IsTriggerSet("HitFly") && m.GetFloat("HitFlyPower") == 3.0f; }},
      {"a hit down", [](auto& a, auto&) { a.HitDown(); }, [](auto& m, auto&) { return m.IsTriggerSet("HitDown"); }},
      {"direct dizziness", [](auto& a, auto&) { a.Dizzy(true, true); },
       [](auto& m, auto&) { return m.GetBool("DizzyDirect"); }},
      {"dizziness begins", [](auto& a, auto&) { a.Dizzy(true, false); },
       [](auto& m, auto&) { return m.IsTriggerSet("DizzyStart"); }},
      {"dizziness ends", [](auto& a, auto&) { a.Dizzy(false, false); },
       [](auto& m, auto&) { return m.IsTriggerSet("DizzyEnd"); }},
      {"no dizziness at 0 HP",
       [](auto& a, auto& c) {
         // HP goes to zero before both forms of Dizzy, since the direct one sets a bool and the
         // other a trigger, and each has to be refused.
         c.CharacterData->DirectSetHP(0);
         a.Dizzy(true, true);
         a.Dizzy(true, false);
       },
       [](auto& m, auto&) { return !m.GetBool("DizzyDirect") && !m.IsTriggerSet("DizzyStart"); }},
      {"death", [](auto& a, auto&) { a.Dead(); },
       [](auto& m, auto&) { return m.GetBool("Dead") && !m.GetBool("DeadOnAir") && !m.IsTriggerSet("Revive"); }},
      {"a revive outside the death state",
       [](auto& a, auto&) {
         // Dead and Revive follow each other within one frame, so the body has not entered the
         // death state: the Dead bool is taken back, but no Revive trigger may be left waiting.
         a.Dead();
         a.Revive();
       },
       [](auto& m, auto&) { return !m.GetBool("Dead") && !m.IsTriggerSet("Revive"); }},
      {"taunt, victory, entrance, leave",
       [](auto& a, auto&) {
         a.Taunt();
         a.Victor();
         a.Enter();
         a.Leave();
       },
       [](auto& m, auto&) {
         return m.IsTriggerSet("Taunt") && m.IsTriggerSet("Victor") && m.IsTriggerSet("Enter") && m.IsTriggerSet("Leave");
       }},
      {"victory reset",
       [](auto& a, auto&) {
         a.Victor();
         a.ResetVictor();
       },
       [](auto& m, auto&) { return !m.IsTriggerSet("Victor"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a combatant of its own, so bools and triggers left set by one row cannot
    // satisfy or spoil the next.
    CharacterControl* hero = Hero();
    CharacterAnimatorControl& driver = *hero->CharacterAnimatorControl();
    c.act(driver, *hero);
    EXPECT_TRUE(c.holds(*driver.Animator(), driver));
    engine::Destroy(hero->gameObject());
    Frames(1);
  }
}

TEST_F(CharacterAnimatorControlTest, InAThrownStateHitsRollAndHitReactionsAreIgnored) {
  CharacterControl* hero = Hero();
  CharacterAnimatorControl& driver = *hero->CharacterAnimatorControl();
  engine::Animator& animator = AnimatorOf(hero);
  // 7 is a marker: an accepted HitFly(2) would overwrite it with 3, so finding 7 afterwards shows
  // that the rolling hit left the power alone.
  animator.SetFloat("HitFlyPower", 7.0f);
  Play(hero, "Base Layer.PowerHit.thrown_big");
  // No hit reaction has been reported yet, so the lock comes from the thrown state itself and not
  // from an idle hit.
  EXPECT_TRUE(driver.MotionMoveLimit());
  EXPECT_FALSE(hero->CanMove());

  driver.HitFly(2.0f);
  driver.OnHit(0, true);

  EXPECT_TRUE(animator.IsTriggerSet("HitFlyRolling"));
  EXPECT_FALSE(animator.IsTriggerSet("HitFly"));
  EXPECT_EQ(animator.GetFloat("HitFlyPower"), 7.0f);
  EXPECT_FALSE(animator.IsTriggerSet("Hit_front"));
  EXPECT_FALSE(driver.IsIdleHit);
}

TEST_F(CharacterAnimatorControlTest, OnlyAnIdleHitLocksMovementUntilItsTimeStamp) {
  CharacterControl* hero = Hero();
  Frames(1);
  CharacterAnimatorControl& driver = *hero->CharacterAnimatorControl();
  // The stamp lies ahead during both hits, which leaves the idle flag passed to OnHit as the only
  // difference between them.
  driver.MotionMoveLimitTime = engine::Time::time() + 1.0f;
  driver.OnHit(0, false);
  EXPECT_FALSE(driver.MotionMoveLimit()) << "a hit on a moving body";
  EXPECT_TRUE(hero->CanMove());
  driver.OnHit(0, true);
  EXPECT_TRUE(driver.MotionMoveLimit());
  EXPECT_FALSE(hero->CanMove());
  // The stamp moves just behind the current time, because one equal to it would still lock. The
  // idle-hit flag stays as it was, so the flag alone does not hold the body.
  driver.MotionMoveLimitTime = engine::Time::time() - 0.01f;
  EXPECT_FALSE(driver.MotionMoveLimit());
}

TEST_F(CharacterAnimatorControlTest, TwoHitFliesASecondApartGetUpOnce1_5SecondsAfterTheSecond) {
  CharacterControl* hero = Hero();
  Frames(1);
  CharacterAnimatorControl& driver = *hero->CharacterAnimatorControl();
  constexpr float kStep = 0.05f;
  const float start = engine::Time::time();
  driver.HitFly(1.0f);
  // The small allowance absorbs the rounding error of summing 0.05 s steps.
  ASSERT_TRUE(Until([&] { return engine::Time::time() - start >= 1.0f - 1e-4f; }, 100, kStep));
  ASSERT_TRUE(driver.IsInThrowState());
  // The first get-up would be due 0.5 s after this second hit; it has to be replaced, leaving one
  // get-up at 1.5 s, or 2.5 s after the start.
  driver.HitFly(1.0f);
  const float second = engine::Time::time();

  int gotUp = 0;
  float firstGetUp = -1;
  bool wasInGetUp = false;
  // A hundred steps of 0.05 s cover 5 s, long enough for an unwanted second get-up to show and for
  // the body to return to Idle.
  for (int i = 0; i < 100; ++i) {
    Frames(1, kStep);
    const bool inGetUp = driver.IsInState("PowerHit.getup");
    // Counts entries into the state, not the frames spent in it.
    if (inGetUp && !wasInGetUp) {
      ++gotUp;
      if (firstGetUp < 0) firstGetUp = engine::Time::time() - second;
    }
    wasInGetUp = inGetUp;
  }
  EXPECT_EQ(gotUp, 1);
  // The state is sampled once a frame, so the get-up may be seen up to one step late, at 1.55 s;
  // the next check rules out an early one.
  EXPECT_NEAR(firstGetUp, 1.5f, kStep + 1e-4f);
  EXPECT_GE(firstGetUp, 1.5f - 1e-4f);
  EXPECT_FALSE(AnimatorOf(hero).IsTriggerSet("GetUp"));
  EXPECT_TRUE(driver.IsIdle());
}

TEST_F(CharacterAnimatorControlTest, ASkillSwapsItsClipsInAndGoesOnFromTheShowingClipsTime) {
  CharacterControl* hero = Hero();
  Frames(30);
  ASSERT_TRUE(hero->CharacterAnimatorControl()->IsIdle());
  engine::Animator& animator = AnimatorOf(hero);
  const float shown = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
  // At zero, a skill that restarted its clip would pass the comparison below just as well.
  ASSERT_GT(shown, 0.0f);

  ASSERT_TRUE(hero->CharacterSkillControl->UseSkill(UseSkillInfo("S_CAST", engine::Vector3::zero())));

  const engine::AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(0);
  EXPECT_EQ(state.name, "Base Layer.Skill.skill_fire_a");
  EXPECT_EQ(state.normalizedTime, shown);
  // The state has changed but its placeholder holds the idle clip, so the visible motion carries
  // on unbroken.
  EXPECT_EQ(animator.GetCurrentAnimatorClipInfo(0).at(0).clip->name, "idle");
  const auto& table = *hero->CharacterAnimatorControl()->OverrideController;
  EXPECT_EQ(table.GetOverride("skill_start_b")->name, "Swordsman_Skill03_Start");
  EXPECT_EQ(table.GetOverride("skill_casting_b")->name, "Swordsman_Skill03_Loop");
  EXPECT_EQ(table.GetOverride("skill_fire_b")->name, "Swordsman_Skill03");
  EXPECT_TRUE(animator.IsTriggerSet("MagicTrigger"));
  EXPECT_TRUE(hero->CharacterSkillControl->IsSkillStart);
  EXPECT_EQ(animator.GetFloat("AttackSpeed"), hero->CharacterData->Attr.ATK_SPEED());

  ASSERT_TRUE(Until([&] { return hero->CharacterAnimatorControl()->IsInCastingState(); }));
  EXPECT_EQ(animator.GetCurrentAnimatorClipInfo(0).at(0).clip->name, "Swordsman_Skill03_Loop");
}

TEST_F(CharacterAnimatorControlTest, ADazeGoesOnFromTheShowingClipAndIsRefusedDuringASkill) {
  CharacterControl* hero = Hero();
  Frames(20);
  CharacterAnimatorControl& driver = *hero->CharacterAnimatorControl();
  engine::Animator& animator = AnimatorOf(hero);
  const float shown = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;

  // An unknown motion is refused first; the time compared below was read before it, so the refusal
  // must not disturb the playback either.
  EXPECT_FALSE(driver.Daze("NoSuchMotion", true));
  ASSERT_TRUE(driver.Daze("Daze_Sleep", true));
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).shortName, "MotionFront");
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, shown);
  EXPECT_TRUE(animator.GetBool("MotionLoop"));
  EXPECT_EQ(driver.OverrideController->GetOverride("MotionLoop")->name, "Daze_Sleep");
  driver.DazeStop();
  EXPECT_FALSE(animator.GetBool("MotionLoop"));

  Frames(10);
  ASSERT_TRUE(hero->CharacterSkillControl->UseSkill(UseSkillInfo("S_HIT", engine::Vector3::zero())));
  const std::string state = StateOf(hero);
  // A motion that does not loop would use the MotionOnce trigger, so that trigger and the state
  // noted above show whether the refusal changed anything.
  EXPECT_FALSE(driver.Daze("Daze_Shock", false));
  EXPECT_FALSE(animator.IsTriggerSet("MotionOnce"));
  EXPECT_EQ(StateOf(hero), state);
}

TEST_F(CharacterAnimatorControlTest, APausedBodyCrawlsAtFivePercent) {
  CharacterControl* hero = Hero();
  Frames(1);
  CharacterAnimatorControl& driver = *hero->CharacterAnimatorControl();
  driver.PauseAnimator(0.5f);
  Frames(1);
  EXPECT_EQ(AnimatorOf(hero).speed, 0.05f);
  // These frames have to outlast the 0.5 s pause, which takes a default step of more than about
  // 0.0125 s.
  Frames(40);
  EXPECT_EQ(AnimatorOf(hero).speed, 1.0f);

  // The timed pause has already run out, so the crawl that follows comes from the status flag
  // alone.
  hero->CharacterStatusControl->IsPauseAnimator = true;
  Frames(1);
  EXPECT_EQ(AnimatorOf(hero).speed, 0.05f) << "a freezing status pauses it too";
}

}  // namespace
