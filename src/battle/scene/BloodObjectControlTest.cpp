/*
 * Checks the heal's arithmetic on its own, then drives a real pickup through simulated frames. The
 * fixture parks a hurt main player away from the pickup, and Visit moves a character onto it and
 * back. Each test then reads HP, the IsUsed flag, animator triggers and visibility.
 */
#include "battle/scene/BloodObjectControl.h"

#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using namespace combatant_testing;

// 0.7f lies slightly below 0.7, so a product in double precision would truncate to 699; rounding
// in single precision first gives 700. A product beyond the 64-bit range stops at the largest
// value, and a share that is not a number heals nothing.
TEST(BloodObjectControl, TheHealIsTheSinglePrecisionShareTruncatedWithoutWrapping) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const struct {
    int64_t maxHP;
    float percent;
    int64_t heal;
  } cases[] = {
      {1001, 0.5f, 500},
      {2000, 0.5f, 1000},
      // The product rounds to 700 in single precision, as the game always had it.
      {1000, 0.7f, 700},
      {3, 0.1f, 0},
      // Beyond 32 bits: a heal, not a wrapped-around hit.
      {3000000000, 1.0f, 3000000000},
      {1000000000000, 0.5f, 500000000000},
      {kMax, 1e30f, kMax},
      {1000, std::nanf(""), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(BloodObjectControl::HealAmount(c.maxHP, c.percent), c.heal) << c.maxHP << " x " << c.percent;
}

// The main player at the origin, hurt, and a pickup it walks into.
class BloodObjectTest : public CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    battle = MakeBattle();
    hero = SetUpCombatant("Hero", "39003");
    // Without falling, the hero stays at the height of the pickup. Twenty units away is well
    // outside its radius of 1.
    hero->FallAcceleration = engine::Vector3::zero();
    hero->transform()->SetPosition({0, 0, -20});
    battle->MainPlayerControl = hero;
    // An odd maximum makes the truncation visible: half of 1001 is 500.5.
    hero->CharacterData->DirectSetDynamicMaxHP(1001);
    hero->CharacterData->DirectSetHP(100);
  }

  BloodObjectControl* Pickup(bool once) {
    engine::GameObject* go = engine::GameObject::Create("Pickup");
    auto* sphere = go->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 1;
    // The pickup skips animator triggers when there is no animator, so the trigger checks need
    // this one.
    go->AddComponent<engine::Animator>();
    auto* pickup = go->AddComponent<BloodObjectControl>();
    pickup->IsOnce = once;
    // Short enough to wait out in frames, unlike the default of 60.
    pickup->RecoverTime = 2;
    engine::GameObject* glow = engine::GameObject::Create("Glow");
    glow->transform()->SetParent(go->transform(), false);
    pickup->BloodObjectEffect = glow;
    return pickup;
  }
  static engine::Animator& AnimatorOf(BloodObjectControl* pickup) {
    return *pickup->GetComponent<engine::Animator>();
  }
  static engine::SphereCollider& SphereOf(BloodObjectControl* pickup) {
    return *pickup->GetComponent<engine::SphereCollider>();
  }
  // Puts the character on the pickup, then away again after a few frames.
  void Visit(CharacterControl* character) {
    // The frames on the pickup let the contact be reported. The frames away end it, so the next
    // visit counts as a new entry.
    const engine::Vector3 from = character->transform()->position();
    character->transform()->SetPosition({0, 0, 0});
    Frames(5);
    character->transform()->SetPosition(from);
    Frames(2);
  }

  BattleStageControl* battle = nullptr;
  CharacterControl* hero = nullptr;
};

TEST_F(BloodObjectTest, TheMainPlayerIsHealedAndThePickupRestsThenComesBack) {
  BloodObjectControl* pickup = Pickup(true);
  Frames(1);
  Visit(hero);
  EXPECT_EQ(hero->CharacterData->NowHP(), 600) << "half of 1001, truncated, applied as damage -500";
  EXPECT_TRUE(pickup->IsUsed);
  EXPECT_FALSE(SphereOf(pickup).enabled());
  EXPECT_TRUE(AnimatorOf(pickup).IsTriggerSet("use"));
  EXPECT_FALSE(pickup->BloodObjectEffect->activeSelf());

  // A second heal would show here, since 600 is still below the maximum.
  Visit(hero);
  EXPECT_EQ(hero->CharacterData->NowHP(), 600) << "resting";

  // The second visit has already used up part of the rest, so a further two seconds of frames
  // reach past its end.
  Frames(static_cast<int>(2.0f / kFrame));
  EXPECT_FALSE(pickup->IsUsed);
  EXPECT_TRUE(SphereOf(pickup).enabled());
  EXPECT_TRUE(AnimatorOf(pickup).IsTriggerSet("recover"));
  EXPECT_TRUE(pickup->BloodObjectEffect->activeSelf());
  // 600 plus 500 would be 1100; HP stops at the maximum of 1001.
  Visit(hero);
  EXPECT_EQ(hero->CharacterData->NowHP(), 1001) << "usable again";
}

TEST_F(BloodObjectTest, OthersAndAPlayerAtFullHPLeaveItUntouched) {
  BloodObjectControl* pickup = Pickup(true);
  // Built from the same character ID as the hero, so what sets it apart is not being the main
  // player.
  CharacterControl* helper = SetUpCombatant("Helper", "39003");
  CharacterControl* monster = SetUpCombatant("Monster", "M_SLIME", CampEnum::ENEMY_CAMP);
  for (CharacterControl* other : {helper, monster}) {
    other->FallAcceleration = engine::Vector3::zero();
    other->transform()->SetPosition({0, 0, 20});
    // Hurt on purpose, so that full HP cannot be the reason they are refused.
    other->CharacterData->DirectSetHP(100);
  }
  Frames(1);
  Visit(helper);
  Visit(monster);
  EXPECT_EQ(helper->CharacterData->NowHP(), 100);
  EXPECT_EQ(monster->CharacterData->NowHP(), 100);

  // HP cannot rise any further here, so IsUsed is what shows whether the pickup was spent.
  hero->CharacterData->DirectSetHP(1001);
  Visit(hero);
  EXPECT_FALSE(pickup->IsUsed) << "a player at full HP does not use it up";

  hero->CharacterData->DirectSetHP(0);
  Visit(hero);
  EXPECT_FALSE(pickup->IsUsed) << "nor a dead one";
  EXPECT_EQ(hero->CharacterData->NowHP(), 0);
}

// IsOnce governs only the "use" trigger and the hiding. The rest still happens, and Recover sets
// "recover" in either case.
TEST_F(BloodObjectTest, WithoutIsOnceItStaysVisibleAndStillRecovers) {
  BloodObjectControl* pickup = Pickup(false);
  Frames(1);
  Visit(hero);
  EXPECT_TRUE(pickup->IsUsed);
  EXPECT_TRUE(pickup->BloodObjectEffect->activeSelf());
  EXPECT_FALSE(AnimatorOf(pickup).IsTriggerSet("use"));
  Frames(static_cast<int>(2.0f / kFrame));
  EXPECT_FALSE(pickup->IsUsed);
  EXPECT_TRUE(AnimatorOf(pickup).IsTriggerSet("recover"));
}

}  // namespace
