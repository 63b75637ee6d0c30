/*
 * Steps combatants through battle frames and checks what their skill runner decides, how long its
 * cooldowns last, which animator triggers it sets and which skill triggers fire. A shared hero is
 * made and stepped past its start-up before each test; a test then casts, and either asks the
 * runner in the same frame or steps on until the animation gets far enough. Where a time limit
 * matters, the animator is put at a chosen point of a clip by hand. The delayed-trigger test
 * builds its own hero, because its runner must record launches instead of making missiles.
 */
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/WarriorsStyleControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/model/BonusSkillStaticData.h"
#include "engine/testing/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Part of the log line that marks a refusal for want of motion. UseSkill returns false for each
// refusal, so this text is what tells that one from the rest.
constexpr std::string_view kNoMotionLog = " 沒有動作不進入技能流程";

// Remembers each trigger that fired and the request it would launch for.
class LaunchRecorder : public CharacterSkillControl {
 public:
  struct Launch {
    int32_t index;
    float time;
    std::string requestSkill;
    engine::Component* target;
  };
  std::vector<Launch> launches;

  // Stands in for the overload where clip events and delayed triggers end, so no missile is made.
  // The request is read at the moment of firing, which shows whom a launch would aim at just then.
  void OnSkillTrigger(const SkillTriggerStaticData& inTrigger) override {
    launches.push_back({inTrigger.INDEX, engine::Time::time(), NowUseSkillInfo ? NowUseSkillInfo->SkillID : "",
                        NowUseSkillInfo ? NowUseSkillInfo->TargetCharacterControl.get() : nullptr});
  }
};

class CharacterSkillControlTest : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    MakeBattle();
    hero = SetUpCombatant("Hero", "39003");
    // The runner belongs to the hero; the raw pointer only shortens the calls.
    skills = hero->CharacterSkillControl.get();
    // Past the first frame, whose start-up forgets every cooldown.
    Frames(2);
  }

  bool Cast(const std::string& id, engine::Vector3 direction = engine::Vector3::zero()) {
    return skills->UseSkill(UseSkillInfo(id, direction));
  }
  // Frames until the running skill shows its fire clip.
  bool UntilFiring() {
    // The fire state's time reads -1 during start and casting, so zero or more means that the fire
    // clip is showing. The null check comes first because the skill may end while the frames are
    // stepped.
    return Until([this] { return skills->NowSkillStaticData && hero->CharacterAnimatorControl()->GetNowSkillStateNormalizedTime() >= 0; });
  }

  CharacterControl* hero = nullptr;
  CharacterSkillControl* skills = nullptr;
};

TEST_F(CharacterSkillControlTest, CastsAreRefusedInTheirOrder) {
  struct Case {
    const char* what;
    std::function<void(CharacterControl&, CharacterSkillControl&)> arrange;
    std::string skill;
    bool allowed;
    // Tells the order of the checks: S_NOANIM would log its missing motion, so a refusal without
    // that log proves that an earlier check, cooldown or death, has already answered.
    bool noMotionLogged;
  };
  const Case cases[] = {
      {"a skill without a row", [](auto&, auto&) {}, "MISSING", false, false},
      {"a skill cooling down, checked before its motion",
       [](auto&, auto& s) { s.SetSkillCDTime(CooldownTimeType::Skill, "S_NOANIM"); }, "S_NOANIM", false, false},
      {"a dead caster, checked before the motion", [](auto& c, auto&) { c.CharacterData->DirectSetHP(0); },
       "S_NOANIM", false, false},
      {"statuses forbid skills", [](auto& c, auto&) { c.CharacterStatusControl->CanUseSkill = false; }, "S_HIT",
       false, false},
      {"statuses forbid, but the caster ignores them",
       [](auto& c, auto&) {
         c.CharacterStatusControl->CanUseSkill = false;
         c.AlwaysCanUseSkill = true;
       },
       "S_HIT", true, false},
      {"the same skill again", [](auto&, auto& s) { s.UseSkill(UseSkillInfo("S_HIT", {})); }, "S_HIT", false, false},
      {"equal priority", [](auto&, auto& s) { s.UseSkill(UseSkillInfo("S_HIT", {})); }, "S_MOVE", false, false},
      {"higher priority", [](auto&, auto& s) { s.UseSkill(UseSkillInfo("S_HIT", {})); }, "S_HIGH", true, false},
      {"no motion and no delayed trigger", [](auto&, auto&) {}, "S_NOANIM", false, true},
      {"no motion but a delayed trigger", [](auto&, auto&) {}, "S_DELAY", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row gets a caster of its own, so that a cooldown, a death or a running skill arranged
    // for one row can't decide the next.
    CharacterControl* caster = SetUpCombatant("Caster", "39003");
    Frames(2);
    c.arrange(*caster, *caster->CharacterSkillControl);
    // Opened after the arranging step, so that only the cast under test can write to it.
    engine::testing::LogCapture log;
    EXPECT_EQ(caster->CharacterSkillControl->UseSkill(UseSkillInfo(c.skill, {})), c.allowed);
    EXPECT_EQ(log.Contains(kNoMotionLog), c.noMotionLogged);
    engine::Destroy(caster->gameObject());
    Frames(1);
  }
}

TEST_F(CharacterSkillControlTest, WhileThrownOnlyTheSwitchInSkillPassesTheChecks) {
  hero->CharacterData->ChangeSkillID = "S_HIGH";
  // Puts the body into the thrown state by hand. No frame passes before the checks, so it can't
  // leave that state in between.
  AnimatorOf(hero).Play("Base Layer.PowerHit.thrown_small", 0, 0.0f);
  EXPECT_FALSE(skills->CheckUseSkill(SkillStaticData::GetStaticData("S_HIT")));
  EXPECT_TRUE(skills->CheckUseSkill(SkillStaticData::GetStaticData("S_HIGH")));
}

TEST_F(CharacterSkillControlTest, APowerUpSkillCutsARunningSkillOfPropertyOneAndNotTheReverse) {
  ASSERT_TRUE(Cast("S_HIT"));
  // The two priorities differ by one, 4 against 3, so a power-up skill ranks above even the charge
  // skill.
  EXPECT_EQ(skills->GetSkillPriority(SkillStaticData::GetStaticData("S_POWER")), 4);
  EXPECT_EQ(skills->GetSkillPriority(SkillStaticData::GetStaticData("S_DASH")), 3) << "the charge skill";
  ASSERT_TRUE(skills->StartPowerUpSkill());
  EXPECT_EQ(skills->NowSkillStaticData->ID, "S_POWER");
  Frames(2);
  // The power-up skill is still running after two frames, and an ordinary cast must neither
  // replace it nor be accepted.
  EXPECT_FALSE(Cast("S_MOVE"));
  EXPECT_EQ(skills->NowSkillStaticData->ID, "S_POWER");
}

TEST_F(CharacterSkillControlTest, ACastFacesItsFlatDirectionAndCoolsDownFromTheCast) {
  // The height of 5 must be dropped: what is left points along x, a yaw of 90 degrees. No frame
  // passes before the cooldown is read, so its full 2 seconds are still left.
  ASSERT_TRUE(Cast("S_HIT", {1, 5, 0}));
  EXPECT_NEAR(hero->transform()->eulerAngles().y, 90.0f, 1e-3f);
  EXPECT_FLOAT_EQ(skills->GetCooldownTime(CooldownTimeType::Skill, "S_HIT"), 2.0f);
  EXPECT_FALSE(skills->CheckSkillNotInCooldownTime("S_HIT"));
}

TEST_F(CharacterSkillControlTest, EachKindOfCooldownHasItsOwnLength) {
  ASSERT_TRUE(BonusSkillStaticData::InitStaticData("ID,TriggerCDTime\nBS_1,3\n", true));
  CombatantServices::Current().PetSkillCD = [](std::string_view id) -> std::optional<float> {
    if (id == "PET_ST") return 10.0f;
    return std::nullopt;
  };
  // Both attributes shorten a cooldown: the flat value is taken off first, then the share. The
  // pet's 10 seconds become (10 - 2) * (1 - 0.2) = 6.4; the other order would give 10 * 0.8 - 2 =
  // 6.
  hero->CharacterData->Attr.AttributeStaticData().CDTIME_Value = 2;
  hero->CharacterData->Attr.AttributeStaticData().CDTIME_CHANGE = -0.2f;

  // A combo step cools down by the first row of its group and step.
  ASSERT_TRUE(Cast("C_SECOND"));
  skills->SetSkillCDTime(CooldownTimeType::PetSkill, "PET_ST");
  skills->SetSkillCDTime(CooldownTimeType::BonusSkill, "BS_1");
  skills->SetSkillCDTime(CooldownTimeType::PetSkill, "NO_PET_ROW");
  skills->SetSkillCDTime(CooldownTimeType::BonusSkill, "NO_BONUS_ROW");

  EXPECT_FLOAT_EQ(skills->GetCooldownTime(CooldownTimeType::Skill, "C_SECOND"), 4.0f);
  EXPECT_FLOAT_EQ(skills->GetCooldownTime(CooldownTimeType::PetSkill, "PET_ST"), 6.4f);
  // The bonus skill keeps the 3 seconds of its row: the two attributes don't touch this kind.
  EXPECT_FLOAT_EQ(skills->GetCooldownTime(CooldownTimeType::BonusSkill, "BS_1"), 3.0f);
  EXPECT_EQ(skills->GetCooldownTime(CooldownTimeType::Skill, "BS_1"), 0.0f) << "kinds are apart";
  // The three are the cast of C_SECOND, the pet skill and the bonus skill.
  EXPECT_EQ(skills->SkillCoolDownList.size(), 3u) << "missing rows start none";

  skills->Init();
  EXPECT_EQ(skills->GetCooldownTime(CooldownTimeType::Skill, "C_SECOND"), 0.0f);
}

TEST_F(CharacterSkillControlTest, ANextSkillBuffersFromHalfTheUsingTimeOn) {
  ASSERT_TRUE(Cast("S_HIT"));
  ASSERT_TRUE(UntilFiring());
  engine::Animator& animator = AnimatorOf(hero);
  // USING_TIME 0.5 of a 1 s fire clip: the using-time rate is 0.5.
  animator.Play("Base Layer.Skill.skill_fire_b", 0, 0.49f * 0.5f);
  // 0.49 * 0.5 = 0.245 of the clip is 49% of the using time, just short of half. The next
  // position, 0.25, is exactly half and is accepted, so the limit itself counts as inside.
  EXPECT_FALSE(skills->IsCanCacheSkill());
  EXPECT_FALSE(skills->CheckCacheSkill());
  EXPECT_TRUE(skills->IsSkillUsing());
  animator.Play("Base Layer.Skill.skill_fire_b", 0, 0.5f * 0.5f);
  EXPECT_TRUE(skills->IsCanCacheSkill());
  EXPECT_TRUE(skills->CheckCacheSkill());
  animator.Play("Base Layer.Skill.skill_fire_b", 0, 0.51f);
  EXPECT_FALSE(skills->IsSkillUsing()) << "past the using time";
  EXPECT_TRUE(skills->CanMove());
}

TEST_F(CharacterSkillControlTest, TheChargeSkillTakesNoBufferedSkill) {
  ASSERT_TRUE(Cast("S_DASH"));
  ASSERT_TRUE(UntilFiring());
  // The using time covers 0.4 / 0.5 = 0.8 of this clip, so 0.6 * 0.8 = 0.48 is 60% of it. That is
  // past half, so the refusal below comes from the skill and not from the timing.
  AnimatorOf(hero).Play("Base Layer.Skill.skill_fire_b", 0, 0.6f * (0.4f / 0.5f));
  EXPECT_TRUE(skills->IsCanCacheSkill());
  EXPECT_FALSE(skills->CheckCacheSkill());
}

TEST_F(CharacterSkillControlTest, ABufferedSkillIsCastWhenTheUsingTimeIsOver) {
  ASSERT_TRUE(Cast("S_HIT"));
  ASSERT_TRUE(UntilFiring());
  // Written straight into the buffer, past CheckCacheSkill, because only the hand-over at the end
  // of the using time is tested here.
  skills->NextSkillStaticData = SkillStaticData::GetStaticData("S_MOVE");
  ASSERT_TRUE(Until([&] { return skills->NowSkillStaticData && skills->NowSkillStaticData->ID == "S_MOVE"; }));
  EXPECT_EQ(skills->NextSkillStaticData, nullptr) << "a start clears the buffer";
}

TEST_F(CharacterSkillControlTest, FireComesAfterTheCastTimeAndNeverWithoutOne) {
  struct Case {
    std::string skill;
    int fires;
  };
  for (const Case& c : {Case{"S_CAST", 1}, Case{"S_QUICK", 0}}) {
    SCOPED_TRACE(c.skill);
    ASSERT_TRUE(Cast(c.skill));
    const float start = engine::Time::time();
    int fires = 0;
    float firedAt = -1;
    // Ends with the skill or after 8 seconds; the check for no current skill after the loop tells
    // the two apart.
    while (skills->NowSkillStaticData && engine::Time::time() - start < 8.0f) {
      Frames(1);
      // Looked at once a frame, so this counts the frames in which the trigger is seen set. One
      // fire must therefore show in a single frame.
      if (AnimatorOf(hero).IsTriggerSet("Fire")) {
        ++fires;
        firedAt = engine::Time::time() - start;
      }
    }
    EXPECT_EQ(fires, c.fires);
    if (c.fires) {
      EXPECT_GE(firedAt, 1.0f) << "CAST_TIME 1";
    }
    EXPECT_EQ(skills->NowSkillStaticData, nullptr) << "the skill ended";
    // Gives the body time to leave the skill's animation before the next case casts with the same
    // hero.
    Frames(30);
  }
}

TEST_F(CharacterSkillControlTest, ASkillStillCurrentFiveSecondsPastItsCastTimeGetsCastingStopEveryFrame) {
  // A frozen body never leaves the skill's first state, so the skill hangs.
  AnimatorOf(hero).set_enabled(false);
  // Starts without the checks, so the frozen animator has no say in whether the skill begins.
  skills->StartProcessSkill(UseSkillInfo("S_HIT", {}));
  const float start = engine::Time::time();
  int early = 0;
  int late = 0;
  int lateFrames = 0;
  for (int i = 0; i < 60 * 7; ++i) {
    Frames(1);
    const bool stop = AnimatorOf(hero).IsTriggerSet("CastingStop");
    // The frozen animator takes no trigger, so one that was set would stay set. Clearing it after
    // each look means that a trigger seen in the next frame was set anew.
    AnimatorOf(hero).ResetTrigger("CastingStop");
    // Frames within one frame length of the five-second mark count for neither side, so rounding
    // of the game time can't upset the result.
    if (engine::Time::time() - start > 5.0f + kFrame) {
      ++lateFrames;
      late += stop;
    } else if (engine::Time::time() - start < 5.0f - kFrame) {
      early += stop;
    }
  }
  // The trigger only asks the animator to leave the casting; the frozen one doesn't, so the skill
  // must still be current and the late frames really did test a hanging skill.
  ASSERT_NE(skills->NowSkillStaticData, nullptr);
  EXPECT_EQ(early, 0);
  EXPECT_GT(lateFrames, 0);
  EXPECT_EQ(late, lateFrames);
}

TEST_F(CharacterSkillControlTest, TheMainPlayersCastsReachTheButtonsAndTheStageStatistics) {
  // Takes the place of the real buttons and keeps the IDs in the order told, so a missing, extra
  // or doubled call shows.
  struct Buttons : WarriorsStyleControl {
    std::vector<std::string> told;
    void OnUseSkill(const UseSkillInfo& info) override { told.push_back(info.SkillID); }
  };
  BattleStageControl* battle = BattleStageControl::Instance();
  auto* hud = battle->gameObject()->AddComponent<BattleHUDControl>();
  auto* buttons = battle->gameObject()->AddComponent<Buttons>();
  hud->WarriorsButtonStyle = buttons;
  battle->BattleHUDControl = hud;
  battle->UserControl = battle->gameObject()->AddComponent<UserControl>();

  CharacterControl* partner = SetUpCombatant("Partner", "39003");
  Frames(2);
  ASSERT_TRUE(partner->CharacterSkillControl->UseSkill(UseSkillInfo("S_HIT", {})));
  battle->MainPlayerControl = hero;
  ASSERT_TRUE(Cast("S_HIT"));

  EXPECT_EQ(buttons->told, std::vector<std::string>{"S_HIT"}) << "only the main player's cast";
  // The partner cast the same skill, so a count of 1 also shows that its cast stayed out of the
  // statistics.
  const int32_t* casts = battle->StageMissionControl->UseSkillMap.get("S_HIT");
  ASSERT_NE(casts, nullptr);
  EXPECT_EQ(*casts, 1);
}

class DelayedSkill : public combatant_testing::CombatantTest {
 protected:
  // An eighth of a second is exact in binary, so four steps add exactly 0.5 to the elapsed time.
  static constexpr float kStep = 0.125f;
};

TEST_F(DelayedSkill, PlaysNoMotionFiresItsDelayedTriggersForThisCastAndEndsAfterTheCastTimeAndAFrame) {
  MakeBattle();
  CharacterControl* hero = MakeCombatant<LaunchRecorder>("Hero");
  hero->Init(Data("39003"), CampEnum::PLAYER_CAMP, true);
  // Two targets, so that a request left over from the first cast can be told from the one under
  // test.
  CharacterControl* earlier = SetUpCombatant("Earlier", "M_SLIME", CampEnum::ENEMY_CAMP);
  CharacterControl* target = SetUpCombatant("Target", "M_SLIME", CampEnum::ENEMY_CAMP);
  auto* skills = static_cast<LaunchRecorder*>(hero->CharacterSkillControl.get());
  Frames(2, kStep);
  // An animated cast first, at another target.
  ASSERT_TRUE(skills->UseSkill(UseSkillInfo("S_HIT", {}, engine::Ref<engine::Component>(earlier))));
  ASSERT_TRUE(Until([&] { return !skills->NowSkillStaticData; }, 100, kStep));
  ASSERT_TRUE(hero->CharacterAnimatorControl()->IsIdle() || !hero->CharacterAnimatorControl()->IsInSkillState());

  const float start = engine::Time::time();
  ASSERT_TRUE(skills->UseSkill(UseSkillInfo("S_DELAY", {}, engine::Ref<engine::Component>(target))));
  bool everInSkillState = false;
  // Three steps reach 0.375 seconds, still short of the cast time of 0.5. The trigger's delay of
  // 0.3 is passed on the third of them.
  for (int frame = 1; frame <= 3; ++frame) {
    Frames(1, kStep);
    everInSkillState |= hero->CharacterAnimatorControl()->IsInSkillState();
    EXPECT_NE(skills->NowSkillStaticData, nullptr) << "frame " << frame;
    EXPECT_TRUE(skills->IsSkillUsing());
  }
  Frames(1, kStep);
  EXPECT_EQ(skills->NowSkillStaticData, nullptr) << "over after CAST_TIME 0.5 and the end of that frame";
  Frames(4, kStep);
  everInSkillState |= hero->CharacterAnimatorControl()->IsInSkillState();

  EXPECT_FALSE(everInSkillState);
  // The list isn't cleared between the casts, so a launch recorded during S_HIT would show here
  // too.
  ASSERT_EQ(skills->launches.size(), 1u) << "only the delayed row fires";
  EXPECT_EQ(skills->launches[0].index, 1);
  EXPECT_GE(skills->launches[0].time - start, 0.3f);
  // A cast without motion must also record its request; otherwise the launch would still carry
  // S_HIT and the earlier target.
  EXPECT_EQ(skills->launches[0].requestSkill, "S_DELAY");
  EXPECT_EQ(skills->launches[0].target, target);
}

}  // namespace
