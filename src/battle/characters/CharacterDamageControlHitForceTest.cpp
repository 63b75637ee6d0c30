/*
 * Checks how a hit moves, pauses, shakes and pulses the body it strikes. Most tests start from a
 * motionless missile and feed one stage directly: computing the repulse vector, queueing it
 * through ProcessHitForce, decaying it in HitForceData, or adding up the queue. Two later tests go
 * through OnMissileHit and so run the stages together. Time moves only when a test runs frames, so
 * expected distances and decays follow from frame counts at 1/60 s. Bodies do not fall here, which
 * leaves the push as the thing that moves them.
 */
#include "battle/characters/CharacterDamageControl.h"

#include "battle/characters/DamageControl.h"
#include "battle/characters/HitForceData.h"
#include "battle/characters/MissileControl.h"
#include "battle/characters/testing/MissileFixture.h"
#include "battle/model/DamageInfo.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/runtime/Time.h"
#include "engine/testing/VectorExpect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using engine::testing::ExpectNear;

class KnockbackTest : public missile_testing::MissileTest {
 protected:
  void SetUp() override {
    MissileTest::SetUp();
    hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, -20});
    // 39003's attributes give a knock-back friction of 0.5.
    monster = Fighter("Monster", "39003", CampEnum::ENEMY_CAMP, {0, 0, 0});
    monster->FallAcceleration = engine::Vector3::zero();
    hero->FallAcceleration = engine::Vector3::zero();
    battle->MainPlayerControl = hero;
  }

  // The missile belongs to the hero, so the monster of the other camp is the body to strike. Tests
  // overwrite the repulse settings on the returned missile before they use it.
  MissileControl* Still(engine::Vector3 at) { return Launch("M_Still", at, hero, "S_HEAL"); }

  // Builds a record holding just the missile and a ready-made force. It skips the damage formula
  // and the repulse calculation, so ProcessHitForce can be tested with exact vectors.
  std::shared_ptr<DamageInfo> Hit(MissileControl* missile, engine::Vector3 force) {
    auto info = std::make_shared<DamageInfo>();
    info->SetSourceMissile(engine::Ref<engine::Component>(missile));
    info->HitForce = force;
    return info;
  }

  static CharacterDamageControl& Damage(CharacterControl* c) { return *c->CharacterDamageControl; }

  CharacterControl* hero = nullptr;
  CharacterControl* monster = nullptr;
};

TEST_F(KnockbackTest, TheRepulseVectorFollowsTheMissilesSettings) {
  struct Case {
    const char* what;
    engine::Vector3 missileAt;
    float yaw;
    bool byRotation;
    bool falloff;
    bool attract;
    float force;
    engine::Vector3 expected;
  };
  // Expected vectors are for a monster at the origin. Height is dropped before measuring: a
  // missile at {0, 5, -2} is 2 away, so force 4 with falloff gives 4 / 2 = 2 along +z. At distance
  // 0.5 the force stays 4 and does not grow to 8, and at flat distance 0 there is no direction, so
  // the push is zero.
  const Case cases[] = {
      {"no force", {0, 0, -1}, 0, false, false, false, 0, {0, 0, 0}},
      {"along the missile's facing", {0, 0, -1}, 90, true, false, false, 3, {3, 0, 0}},
      {"away from the missile, flat", {0, 5, -2}, 0, false, false, false, 3, {0, 0, 3}},
      {"falloff at flat distance 2", {0, 5, -2}, 0, false, true, false, 4, {0, 0, 2}},
      {"falloff at flat distance 4", {-4, 0, 0}, 0, false, true, false, 4, {1, 0, 0}},
      {"falloff within 1", {0, 0, 0.5f}, 0, false, true, false, 4, {0, 0, -4}},
      {"falloff on the same spot", {0, 3, 0}, 0, false, true, false, 4, {0, 0, 0}},
      // The facing is 1 long: a push along it never weakens, however far.
      {"falloff along the facing at distance 2", {0, 0, -2}, 90, true, true, false, 4, {4, 0, 0}},
      {"falloff along the facing at distance 4", {-4, 0, 0}, 90, true, true, false, 4, {4, 0, 0}},
      {"an attraction names the missile's ground point", {2, 7, 3}, 0, false, false, true, 4, {2, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MissileControl* missile = Still(c.missileAt);
    missile->transform()->SetRotation(engine::Quaternion::Euler(0, c.yaw, 0));
    missile->IsRotationRepulseDirection = c.byRotation;
    missile->IsRepulseFalloff = c.falloff;
    missile->IsAttract = c.attract;
    missile->RepulseForce = c.force;
    DamageInfo info;
    Damage(monster).CalculateMissileRepulseDirection(missile, info);
    ExpectNear(info.HitForce, c.expected);
    // Ends this case's missile so that it is not still in the scene when the next case launches
    // its own.
    missile->Finish(nullptr, false);
  }
}

TEST_F(KnockbackTest, AHitPausesTheBodyThenPushesIt) {
  MissileControl* missile = Still({0, 0, -1});
  missile->IsNeedPauseAnimation = true;
  // A pause of 0.2 s lasts 12 frames. The push has to wait for it, so the test looks at frame 9,
  // then allows up to 10 more frames for the push to begin.
  missile->HitPauseTime = 0.2f;
  missile->RepulseTime = 0.5f;
  monster->m_MoveDirection = engine::Vector3::right();
  Damage(monster).ProcessHitForce(Hit(missile, {0, 0, 3}));
  EXPECT_TRUE(Damage(monster).IsPauseAnimation());
  EXPECT_EQ(monster->m_MoveDirection, engine::Vector3::zero());
  EXPECT_FALSE(Damage(monster).IsInHitForce());
  const float z0 = monster->transform()->position().z;
  Frames(9);  // 0.15 s: still paused
  EXPECT_FALSE(Damage(monster).IsInHitForce());
  EXPECT_NEAR(monster->transform()->position().z, z0, 1e-4f);
  ASSERT_TRUE(Until([&] { return Damage(monster).IsInHitForce(); }, 10));
  EXPECT_FALSE(Damage(monster).IsPauseAnimation());
  // 40 frames are about 0.67 s, enough for the 0.5 s push to run out.
  ASSERT_TRUE(Until([&] { return !Damage(monster).IsInHitForce(); }, 40));
  // Pushed away from the missile, by less than an undecayed push would give.
  const float moved = monster->transform()->position().z - z0;
  EXPECT_GT(moved, 0.5f);
  EXPECT_LT(moved, 3.0f * 0.5f);
}

TEST_F(KnockbackTest, AZeroForceNeitherPausesNorPushes) {
  MissileControl* missile = Still({0, 0, -1});
  // The pause is asked for on purpose: a zero force must win over the missile's own settings.
  missile->IsNeedPauseAnimation = true;
  Damage(monster).ProcessHitForce(Hit(missile, engine::Vector3::zero()));
  EXPECT_FALSE(Damage(monster).IsPauseAnimation());
  Frames(30);
  EXPECT_FALSE(Damage(monster).IsInHitForce());
}

TEST_F(KnockbackTest, APushDecaysByFrictionAndAnAttractionPullsAtItsSpeed) {
  MissileControl* missile = Still({0, 0, -1});
  missile->RepulseTime = 0.25f;
  missile->RepulseForce = 2;
  // Built outside the component, so frames do not decay it and only the calls to GetForce below
  // do. The expected rate of 4 equals 1 / 0.25, so a shorter push also fades faster.
  HitForceData push(monster, *Hit(missile, {0, 0, 4}));
  EXPECT_FLOAT_EQ(push.NowTime, 0.25f);
  EXPECT_FLOAT_EQ(push.RepulseTimeRate, 4.0f);
  Frames(1, kFrame);
  // Lerp toward zero by dt × friction 0.5 × rate 4.
  const float kept = 1.0f - kFrame * 0.5f * 4.0f;
  ExpectNear(push.GetForce(), {0, 0, 4 * kept});
  // GetForce both decays and returns the force, so a second call in the same frame decays it
  // again: 4 becomes about 3.87, then about 3.74. Reading it twice per frame would weaken a push
  // too quickly.
  ExpectNear(push.GetForce(), {0, 0, 4 * kept * kept});

  struct Case {
    float force;
    float speed;
  };
  // Both speeds fit the force less the friction of 0.5, not going below zero: 2 - 0.5 = 1.5, while
  // 0.3 - 0.5 gives 0.
  for (const Case c : {Case{2, 1.5f}, Case{0.3f, 0}}) {
    SCOPED_TRACE(c.force);
    missile->IsAttract = true;
    missile->RepulseForce = c.force;
    // For an attraction HitForce holds a point, not a push. From the monster at the origin, {3, 4,
    // 0} is 5 away, so the pull's direction is {0.6, 0.8, 0}.
    HitForceData pull(monster, *Hit(missile, {3, 4, 0}));
    EXPECT_TRUE(pull.IsAttract);
    EXPECT_FLOAT_EQ(pull.AttractForce, c.speed);
    ExpectNear(pull.GetForce(), engine::Vector3(0.6f, 0.8f, 0) * c.speed);
  }

  // Without a missile: half a second at the slow default rate.
  HitForceData plain(monster, DamageInfo{});
  EXPECT_FLOAT_EQ(plain.NowTime, HitForceData::kDefaultTime);
  EXPECT_FLOAT_EQ(plain.RepulseTimeRate, HitForceData::kDefaultTimeRate);
  EXPECT_FALSE(plain.IsAttract);
}

TEST_F(KnockbackTest, APushWithoutTimeIsGoneAtTheNextUpdate) {
  MissileControl* missile = Still({0, 0, -1});
  missile->RepulseTime = 0;
  CharacterDamageControl& damage = Damage(monster);
  damage.ProcessHitForce(Hit(missile, {0, 0, 4}));
  // The push is queued even with no time left, and it is the next update that removes it. Code
  // that asks within the same frame still sees the body as pushed.
  ASSERT_TRUE(damage.IsInHitForce());
  Frames(1);
  EXPECT_FALSE(damage.IsInHitForce());
}

TEST_F(KnockbackTest, TwoHitsInAFrameAddAndAddPauseTimeLengthensBoth) {
  MissileControl* missile = Still({0, 0, -1});
  missile->RepulseTime = 1;
  CharacterDamageControl& damage = Damage(monster);
  damage.ProcessHitForce(Hit(missile, {0, 0, 2}));
  damage.ProcessHitForce(Hit(missile, {1, 0, 0}));
  // Hits are kept as separate entries, not merged into one vector, so each keeps its own remaining
  // time and decay.
  ASSERT_EQ(damage.HitForceDataList.size(), 2u);
  damage.AddPauseTime(0.5f);
  for (const HitForceData& force : damage.HitForceDataList) EXPECT_FLOAT_EQ(force.NowTime, 1.5f);
  // Read on copies, so the component's own pushes decay only in its frames.
  std::vector<HitForceData> copies = damage.HitForceDataList;
  engine::Vector3 expected;
  for (HitForceData& force : copies) expected += force.GetForce();
  // The argument is the movement to add the pushes to; with zero the result is the pushes' sum
  // alone.
  ExpectNear(damage.GetAllHitForce(engine::Vector3::zero()), expected);
  EXPECT_GT(expected.x, 0.9f);
  EXPECT_GT(expected.z, 1.9f);
}

TEST_F(KnockbackTest, OnlyOthersThanTheMainPlayerShakeSidewaysWhileStruck) {
  const engine::Vector3 fall{0, -9.8f, 0};
  const MiscSetting& setting = MiscSetting::Instance();
  // One frame must pass first: the shake's phase is built from deltaTime.
  Frames(1);
  for (CharacterControl* c : {hero, monster}) Damage(c).HitShakeTime = engine::Time::time() + 1;
  // The main player gets the fall back unchanged although its shake window is open too.
  EXPECT_EQ(Damage(hero).GetShakeValue(fall), fall);
  // No camera: the sideways axis is the world's.
  const engine::Vector3 first = Damage(monster).GetShakeValue(fall);
  const float a = std::sin(setting.HitShakeFrg * engine::Time::deltaTime());
  ExpectNear(first, engine::Vector3(setting.HitShakeValue, 2, 0) * a);

  // With a camera, along its turn; the window over, the fall comes back and
  // the phase starts again.
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  const engine::Quaternion turn = engine::Quaternion::Euler(0, 90, 0);
  camera->transform()->SetRotation(turn);
  battle->GameCameraControl = camera;
  // The phase grows by deltaTime on each call, not each frame. This is the monster's second call
  // with no frame in between, hence 2 × deltaTime.
  const float b = std::sin(setting.HitShakeFrg * 2 * engine::Time::deltaTime());
  ExpectNear(Damage(monster).GetShakeValue(fall), turn * engine::Vector3(setting.HitShakeValue, 2, 0) * b);
  Damage(monster).HitShakeTime = 0;
  EXPECT_EQ(Damage(monster).GetShakeValue(fall), fall);
  EXPECT_EQ(Damage(monster).NowTime, 0.0f);
}

TEST_F(KnockbackTest, AMissileHitPushesTheStruckBodyAlongTheMissile) {
  monster->CharacterData->DirectSetHP(1000000);
  monster->CharacterAnimatorControl()->InvincibilityTime = -1;
  // Straight above the monster, the missile has no flat offset from it. A push away from the
  // missile would be zero, so the expected {4, 0, 0} can only come from its facing, turned 90
  // degrees to +x. The height also avoids a physical contact besides the direct call.
  MissileControl* missile = Still({0, 40, 0});
  missile->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  missile->RepulseForce = 4;
  missile->RepulseTime = 0.5f;
  const engine::Vector3 start = monster->transform()->position();
  // Fixed high draws keep the hit's random rolls the same on each run.
  BattleRandom::ScriptDraws({0.999, 0.999});
  std::shared_ptr<DamageInfo> info = Damage(monster).OnMissileHit(missile, nullptr);
  ASSERT_NE(info, nullptr);
  ExpectNear(info->HitForce, {4, 0, 0});
  EXPECT_TRUE(Damage(monster).IsInHitForce());
  Frames(40);
  EXPECT_FALSE(Damage(monster).IsInHitForce());
  const engine::Vector3 moved = monster->transform()->position() - start;
  EXPECT_GT(moved.x, 1.0f);
  EXPECT_NEAR(moved.z, 0.0f, 1e-3f);
}

TEST_F(KnockbackTest, BonesPopOnAHitShrinkAndVanishBelowTheThreshold) {
  engine::GameObject* root = engine::GameObject::Create("Body");
  auto* pulse = root->AddComponent<DamageControl>();
  pulse->BoneNames = {"Core", "Gem"};
  pulse->Speed = 6;
  auto child = [&](const char* name, engine::Transform* parent) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    return go->transform();
  };
  engine::Transform* core = child("Core", root->transform());
  engine::Transform* hidden = child("Gem", core);
  // Must happen before the first frame, in which the named bones are gathered. An inactive bone is
  // left out even though its name is listed.
  hidden->gameObject()->SetActive(false);
  engine::Transform* other = child("Arm", root->transform());
  Frames(1);
  ASSERT_EQ(pulse->Bones.size(), 1u);
  EXPECT_EQ(pulse->Bones[0].get(), core);
  // A gathered bone rests at scale zero, so it is invisible until a hit. Bones that are not named
  // keep their scale.
  EXPECT_EQ(core->localScale(), engine::Vector3::zero());
  EXPECT_EQ(other->localScale(), engine::Vector3::one());

  pulse->OnDamage();
  Frames(1);
  // Each frame keeps 1 - dt × Speed = 0.9 of the scale.
  EXPECT_NEAR(core->localScale().x, 1.35f, 1e-4f);
  Frames(4);
  // Five frames after the hit the value is 1.5 × 0.59049, about 0.886, the last step still above
  // 0.8.
  EXPECT_NEAR(pulse->ScalValue, 1.5f * std::pow(0.9f, 5.0f), 1e-4f);
  // 1.5 × 0.9^6 is below 0.8: gone, and it stays gone.
  Frames(1);
  EXPECT_EQ(pulse->ScalValue, 0.0f);
  Frames(1);
  EXPECT_EQ(core->localScale(), engine::Vector3::zero());
}

TEST_F(KnockbackTest, AMissileHitPulsesTheBonesOfTheStruckBody) {
  auto* pulse = monster->gameObject()->AddComponent<DamageControl>();
  // The damage component needs a frame to find the pulse added after it.
  Frames(1);
  ASSERT_EQ(Damage(monster).DamageControl.get(), pulse);
  MissileControl* missile = Still({0, 40, 0});
  BattleRandom::ScriptDraws({0.999, 0.999});
  ASSERT_NE(Damage(monster).OnMissileHit(missile, nullptr), nullptr);
  // Read before any frame runs, so the value is still the full hit scale without decay.
  EXPECT_EQ(pulse->ScalValue, DamageControl::kHitScale);
}

}  // namespace
