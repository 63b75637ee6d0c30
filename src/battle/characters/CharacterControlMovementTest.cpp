/*
 * Drives a hero, and at times a second combatant, frame by frame through moving, turning, aiming,
 * dashing and teleporting. Move and the smooth turns leave a target in m_MoveDirection and
 * m_Rotation, and the frames that follow carry the transform toward it, so tests read the target
 * at once and the transform after Frames. FaceToImmediately, Charge and DirectChangePosition act
 * on the transform directly and are read back with no frame between.
 */
#include "battle/characters/CharacterControl.h"
#include "battle/characters/RotationMath.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/GameCameraControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// A quaternion and its negative are the same rotation, hence the absolute value. The dot of two
// unit quaternions is the cosine of half the angle between them, so a tolerance of 1e-5 allows
// about 0.5 degrees and 1e-6 about 0.16.
bool Near(engine::Quaternion a, engine::Quaternion b, float tolerance = 1e-5f) {
  return std::fabs(engine::Quaternion::Dot(a, b)) > 1.0f - tolerance;
}

class Movement : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    battle = MakeBattle();
    hero = SetUpCombatant("Hero", "39003");
    Frames(2);
  }

  float NowSpeed() { return hero->GetNowSpeed(); }

  BattleStageControl* battle = nullptr;
  CharacterControl* hero = nullptr;
};

TEST_F(Movement, AZeroMoveStopsTheRunAndFreezesTheFacingMidTurn) {
  hero->Move({1, 0, 0});
  // Three frames that each close a sixth of the gap leave about (5/6)^3, or 58 percent, of it, so
  // the hero is caught well short of its target.
  Frames(3);
  ASSERT_TRUE(AnimatorOf(hero).GetBool("Move"));
  const engine::Quaternion midTurn = hero->transform()->rotation();
  ASSERT_FALSE(Near(midTurn, engine::Quaternion::LookRotation({1, 0, 0})));

  hero->Move(engine::Vector3::zero());
  Frames(10);

  EXPECT_FALSE(AnimatorOf(hero).GetBool("Move"));
  EXPECT_EQ(hero->m_MoveDirection, engine::Vector3::zero());
  EXPECT_TRUE(Near(hero->transform()->rotation(), midTurn));
}

TEST_F(Movement, AMoveStraightUpRunsOnTheSpotWithoutTurning) {
  const engine::Quaternion facing = hero->m_Rotation;
  // The vertical part is dropped, which leaves no direction to go or to face, but the input itself
  // was not zero, so the run animation still starts.
  hero->Move({0, 1, 0});
  EXPECT_EQ(hero->m_MoveDirection, engine::Vector3::zero());
  EXPECT_EQ(hero->m_Rotation, facing);
  EXPECT_TRUE(AnimatorOf(hero).GetBool("Move"));
}

TEST_F(Movement, AMoveWhileMovingIsForbiddenActsAsAZeroMove) {
  hero->Move({1, 0, 0});
  hero->CharacterStatusControl->CanMove = false;
  // A refused move also wipes the direction left by the first call; otherwise the hero would go on
  // along x while moving is forbidden.
  hero->Move({0, 0, 1});
  EXPECT_EQ(hero->m_MoveDirection, engine::Vector3::zero());
  EXPECT_FALSE(AnimatorOf(hero).GetBool("Move"));
}

TEST_F(Movement, TheGroundSpeedFollowsTheAnimationTheSkillAndTheWalkMode) {
  EXPECT_EQ(NowSpeed(), 0.0f) << "standing still in the animation";

  hero->Move({0, 0, 1});
  Frames(1);
  ASSERT_TRUE(hero->CharacterAnimatorControl()->IsInWalkMoveState());
  EXPECT_FLOAT_EQ(NowSpeed(), 6.0f);
  hero->SetMissileBindSpeed(1.0f);
  EXPECT_FLOAT_EQ(NowSpeed(), 7.0f);
  hero->SetMissileBindSpeed(0.0f);

  const float z = hero->transform()->position().z;
  Frames(30);
  // 30 frames of 1/60 s are half a second, so 3 units at speed 6.
  EXPECT_NEAR(hero->transform()->position().z - z, 6.0f * 30 * kFrame, 1e-3f);

  hero->Move(engine::Vector3::zero());
  Frames(1);
  ASSERT_TRUE(AnimatorOf(hero).IsInTransition(0));
  // GetNowSpeed tells the speed that the animation state allows, not whether the body travels: the
  // last Move was zero, yet it reads 6.
  EXPECT_FLOAT_EQ(NowSpeed(), 6.0f) << "full speed while the run fades out";
  Frames(10);

  ASSERT_TRUE(hero->CharacterSkillControl->UseSkill(UseSkillInfo("S_MOVE", {})));
  ASSERT_TRUE(Until([&] { return hero->CharacterAnimatorControl()->GetNowSkillStateNormalizedTime() >= 0; }));
  EXPECT_FLOAT_EQ(NowSpeed(), 3.0f) << "half speed in a skill that lets the body move";
  ASSERT_TRUE(Until([&] { return !hero->CharacterSkillControl->NowSkillStaticData; }));

  ASSERT_TRUE(hero->CharacterSkillControl->UseSkill(UseSkillInfo("S_HIGH", {})));
  Frames(3);
  EXPECT_EQ(NowSpeed(), 0.0f) << "a skill that holds the body";
  ASSERT_TRUE(Until([&] { return !hero->CharacterSkillControl->NowSkillStaticData; }));
  Frames(10);

  hero->SetWalkType(EWalkType::WalkType_Back);
  hero->Move({0, 0, 1});
  Frames(1);
  ASSERT_TRUE(hero->CharacterAnimatorControl()->IsInState("Walk.walk_back"));
  EXPECT_FLOAT_EQ(NowSpeed(), 2.0f);
  hero->SetWalkType(EWalkType::WalkType_None);
  EXPECT_FLOAT_EQ(hero->CharacterSpeed, 6.0f);
  EXPECT_FLOAT_EQ(AnimatorOf(hero).GetFloat("Speed"), 1.0f) << "the run plays at the table speed";
}

TEST_F(Movement, TheBodyTurnsBySixthsAtSixtyFramesAndNotAtAllWithoutAttackSpeed) {
  const engine::Quaternion target = engine::Quaternion::LookRotation({1, 0, 0});
  ASSERT_EQ(hero->RotationSpeed, 10.0f);
  hero->m_Rotation = target;
  engine::Quaternion expected = hero->transform()->rotation();
  for (int frame = 0; frame < 3; ++frame) {
    Frames(1);
    // ATK_SPEED 1 and RotationSpeed 10 over 1/60 s: a sixth of the way.
    expected = LerpRotation(expected, target, kFrame * 10.0f * 1.0f);
    EXPECT_TRUE(Near(hero->transform()->rotation(), expected, 1e-6f)) << "frame " << frame;
  }

  CharacterControl* slow = SetUpCombatant("Slow", "H_NOTURN");
  Frames(1);
  ASSERT_EQ(slow->CharacterData->Attr.ATK_SPEED(), 0.0f);
  const engine::Quaternion start = slow->transform()->rotation();
  // ATK_SPEED is a factor of the turn step, so at 0 a smooth turn never advances;
  // FaceToImmediately does not use that factor.
  slow->FaceTo({1, 0, 0});
  Frames(30);
  EXPECT_EQ(slow->transform()->rotation(), start);
  slow->FaceToImmediately({1, 0, 0});
  EXPECT_TRUE(Near(slow->transform()->rotation(), target));
}

TEST_F(Movement, LargeTurnsPlayTurnAnimationsByTheUnwrappedYawGap) {
  struct Case {
    float from;
    float to;
    const char* trigger;
  };
  hero->IsRotationMotion = true;
  // The gap is the target yaw minus the current yaw, not brought into the range of -180 to 180.
  // From 10 to 350 it is +340 and plays Turn_Right, though the short way is 20 degrees to the
  // left; from 350 to 10 it is -340 and plays Turn_Left. A gap of 15 is too small for either.
  for (const Case& c : {Case{0, 90, "Turn_Right"}, Case{10, 350, "Turn_Right"}, Case{350, 10, "Turn_Left"},
                        Case{0, 15, nullptr}}) {
    SCOPED_TRACE(c.from);
    // A trigger stays set until it is consumed or reset, so one left from the row before would
    // spoil the checks of this one.
    AnimatorOf(hero).ResetTrigger("Turn_Left");
    AnimatorOf(hero).ResetTrigger("Turn_Right");
    hero->Rotation(engine::Quaternion::Euler(0, c.from, 0), true);
    hero->Rotation(engine::Quaternion::Euler(0, c.to, 0), false);
    EXPECT_EQ(AnimatorOf(hero).IsTriggerSet("Turn_Left"), c.trigger && std::string(c.trigger) == "Turn_Left");
    EXPECT_EQ(AnimatorOf(hero).IsTriggerSet("Turn_Right"), c.trigger && std::string(c.trigger) == "Turn_Right");
  }
  // Without turn motions, a large turn plays none.
  hero->IsRotationMotion = false;
  AnimatorOf(hero).ResetTrigger("Turn_Right");
  hero->Rotation(engine::Quaternion::Euler(0, 0, 0), true);
  hero->Rotation(engine::Quaternion::Euler(0, 90, 0), false);
  EXPECT_FALSE(AnimatorOf(hero).IsTriggerSet("Turn_Left") || AnimatorOf(hero).IsTriggerSet("Turn_Right"));
  hero->Rotation(engine::Quaternion::Euler(0, 359, 0), true);
  // Writing m_Rotation sets only the target, while the body still faces 359. The two facings are 2
  // degrees apart on the circle but count as 358, so the turn is not taken as done.
  hero->m_Rotation = engine::Quaternion::Euler(0, 1, 0);
  EXPECT_FALSE(hero->IsSmoothRotationDone()) << "358 degrees apart, unwrapped";
}

TEST_F(Movement, AFixedPartNeitherTurnsNorMoves) {
  CharacterControl* part = SetUpCombatant("Part", "M_PART", CampEnum::ENEMY_CAMP);
  part->transform()->SetLocalPosition({1, 0, 0});
  const engine::Quaternion facing = part->m_Rotation;
  // Even an immediate turn is refused: the part keeps its target as well as its transform. Only
  // ResetSubCharacter moves it here, back to a local position of zero.
  part->Rotation(engine::Quaternion::Euler(0, 90, 0), true);
  part->m_MoveDirection = {0, 0, 1};
  Frames(5);
  EXPECT_EQ(part->m_Rotation, facing);
  EXPECT_EQ(part->transform()->rotation(), engine::Quaternion::identity());
  EXPECT_EQ(part->transform()->position(), engine::Vector3(1, 0, 0));
  part->ResetSubCharacter();
  EXPECT_EQ(part->transform()->localPosition(), engine::Vector3::zero());
}

TEST_F(Movement, TheMainPlayerAimsAtTheCameraTargetOrAlongTheJoystick) {
  battle->MainPlayerControl = hero;
  auto* input = battle->gameObject()->AddComponent<UserControl>();
  battle->UserControl = input;
  // The stick's second axis becomes world z and its length is dropped: {0, 3} gives (0, 0, 1).
  input->NowMoveVector = {0, 3};
  const SkillStaticData* skill = SkillStaticData::GetStaticData("S_HIT");
  EXPECT_EQ(hero->AttackDirection(skill), engine::Vector3(0, 0, 1)) << "no camera: the joystick";

  auto* camera = battle->gameObject()->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  CharacterControl* enemy = SetUpCombatant("Enemy", "M_SLIME", CampEnum::ENEMY_CAMP);
  enemy->transform()->SetPosition({4, 3, 2});
  camera->set_FocusTarget(enemy);
  // Aiming at a target drops the height but keeps the length: (4, 3, 2) gives (4, 0, 2). A target
  // straight above therefore yields zero, so a caller cannot count on a unit vector.
  EXPECT_EQ(hero->AttackDirection(skill), engine::Vector3(4, 0, 2));
  enemy->transform()->SetPosition({0, 5, 0});
  EXPECT_EQ(hero->AttackDirection(skill), engine::Vector3::zero()) << "a target straight above";

  enemy->m_MoveDirection = {1, 0, 0};
  EXPECT_EQ(enemy->AttackDirection(skill), engine::Vector3(1, 0, 0)) << "anyone else casts along its move";
}

TEST_F(Movement, AutoAimFindsTheNearestVisibleEnemyInFrontWithinReach) {
  EXPECT_NEAR(hero->GetNearTargetVector().magnitude(), 1.0f, 1e-6f) << "no enemy: straight ahead";
  CharacterControl* near = SetUpCombatant("Near", "M_SLIME", CampEnum::ENEMY_CAMP);
  CharacterControl* far = SetUpCombatant("Far", "M_SLIME", CampEnum::ENEMY_CAMP);
  CharacterControl* ally = SetUpCombatant("Ally", "39003");
  near->transform()->SetPosition({0, 0, 5});
  far->transform()->SetPosition({0, 0, 9});
  // The ally stands nearer than both enemies, so a search that ignored camps would return it.
  ally->transform()->SetPosition({0, 0, 2});
  // The vertical part is kept: the hero has sunk a little with no floor.
  const engine::Vector3 at = hero->transform()->position();
  EXPECT_EQ(hero->GetNearTargetVector(), near->transform()->position() - at);
  near->set_Visible(false);
  EXPECT_EQ(hero->GetNearTargetVector(), far->transform()->position() - at);
  far->transform()->SetPosition({0, 0, 12});
  EXPECT_EQ(hero->GetNearTargetVector(), engine::Vector3(0, 0, 1)) << "beyond 10 from the point ahead";
}

TEST_F(Movement, ADashGoesAlongTheMoveOrStraightAhead) {
  hero->Rotation(engine::Quaternion::Euler(0, 90, 0), true);
  hero->m_MoveDirection = engine::Vector3::zero();
  // With no move direction the dash takes the facing, yaw 90, which is +x, and writes it into
  // m_MoveDirection.
  hero->Charge();
  EXPECT_NEAR(hero->m_MoveDirection.x, 1.0f, 1e-6f);
  hero->m_MoveDirection = {0, 0, -1};
  hero->Charge();
  EXPECT_NEAR(hero->transform()->eulerAngles().y, 180.0f, 1e-3f);
  // The target has to follow the snap to 180 degrees; a stale m_Rotation would make the smooth
  // turn swing the body back.
  EXPECT_EQ(hero->m_Rotation, hero->transform()->rotation());
}

TEST_F(Movement, KnockBackFrictionIsNeverNegative) {
  hero->set_RepulseFriction(1.0f);
  EXPECT_FLOAT_EQ(hero->RepulseFriction(), 1.5f) << "its own and the attributes'";
  // Setting 1 read back as 1.5, so the attributes add 0.5; here -5 + 0.5 = -4.5 is held at 0.
  hero->set_RepulseFriction(-5.0f);
  EXPECT_EQ(hero->RepulseFriction(), 0.0f);
}

TEST_F(Movement, ATeleportTellsTheRoomAtOnce) {
  struct Sync : GNetMoveCharacter {
    std::vector<bool> sent;
    void SyncMoveToServer(bool force) override { sent.push_back(force); }
  };
  auto* sync = hero->gameObject()->AddComponent<Sync>();
  hero->GNetCharacter = hero->gameObject()->AddComponent<GNetCharacter>();
  hero->GNetCharacter->NetMoveCharacter = sync;
  // No frame runs before the checks, so the sync is sent inside this call, and a list with a
  // single true means exactly one forced send.
  hero->DirectChangePosition({3, 0, 4});
  EXPECT_EQ(hero->transform()->position(), engine::Vector3(3, 0, 4));
  EXPECT_EQ(sync->sent, std::vector<bool>{true});
}

}  // namespace
