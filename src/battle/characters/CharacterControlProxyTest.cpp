/*
 * Tests hit parts in two ways. The first fixture builds a horn under an owner and passes damage
 * straight to the part, checking the sum, the break, the flash and the return to whole through the
 * owner's revive. The second sends a real missile into a horn and compares the owner's loss with a
 * plain calculation. Both need a frame after the part is added, since the part finds its owner at
 * start.
 */
#include "battle/characters/CharacterControlProxy.h"

#include "battle/characters/FlashControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/characters/testing/MissileFixture.h"
#include "battle/model/BattleRandom.h"
#include "battle/model/FightCalculator.h"
#include "battle/model/FightCalculatorExtraInfo.h"
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// The teaching hero has MAX_HP 2000: a limit share of 0.004 breaks the part
// at 8 damage.
class HitParts : public combatant_testing::CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    owner = SetUpCombatant("Golem", "39003", CampEnum::ENEMY_CAMP);
    engine::GameObject* horn = engine::GameObject::Create("Horn");
    horn->transform()->SetParent(owner->transform(), false);
    shard = engine::GameObject::Create("HornShard");
    shard->transform()->SetParent(horn->transform(), false);
    auto* skin = horn->AddComponent<engine::SkinnedMeshRenderer>();
    flash = horn->AddComponent<FlashControl>();
    part = horn->AddComponent<CharacterControlProxy>();
    part->BorkenLimitValue = 0.004f;
    part->BrokenPartList = {shard};
    part->FlashSkinnedMeshRendererList = {skin};
    Frames(1);
  }
  // Carries a damage number and nothing else, so neither a missile nor the damage formula takes
  // part.
  void Hit(int64_t inDamage) {
    DamageInfo info;
    info.Damage = inDamage;
    part->OnDamage(info);
  }

  CharacterControl* owner = nullptr;
  CharacterControlProxy* part = nullptr;
  FlashControl* flash = nullptr;
  engine::GameObject* shard = nullptr;
};

TEST_F(HitParts, APartBreaksOnTheHitReachingItsShareOnceAndAgainAfterARevive) {
  ASSERT_EQ(part->CharacterControl.get(), owner);
  ASSERT_EQ(part->_FlashControls.size(), 1u);
  Hit(0);
  EXPECT_LE(flash->FlashTime, 0.0f) << "a miss does not flash the part";
  Hit(7);
  EXPECT_GT(flash->FlashTime, 0.0f);
  EXPECT_FALSE(part->IsBroken()) << "7 is below 2000 x 0.004";
  // 7 + 1 gives exactly 8, and reaching the limit is enough. No frame runs before the checks, so
  // the shard must be hidden within the hit call itself.
  Hit(1);
  EXPECT_TRUE(part->IsBroken());
  EXPECT_FALSE(shard->activeSelf());
  Hit(100);
  EXPECT_EQ(part->TotalDamage, 108) << "a broken part keeps counting";

  // ReviveFromDead does not ask whether the owner was dead; it calls Reset on the parts below it,
  // inactive ones included.
  owner->ReviveFromDead();
  EXPECT_FALSE(part->IsBroken());
  EXPECT_EQ(part->TotalDamage, 0);
  EXPECT_TRUE(shard->activeSelf());
  Hit(8);
  EXPECT_TRUE(part->IsBroken()) << "whole again, it breaks again";
}

TEST_F(HitParts, TheDamageSumSaturatesAndAWeakRateCountsAsOne) {
  // The first hit alone is beyond 32 bits, and the second lands on a sum already at 2147483647,
  // where a plain addition would wrap to a negative number.
  Hit(std::numeric_limits<int64_t>::max() / 2);
  Hit(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(part->TotalDamage, std::numeric_limits<int32_t>::max());
  part->ExtraDamageRate = 0.5f;
  EXPECT_FLOAT_EQ(part->ExtraDamageFactor(), 1.0f);
  part->ExtraDamageRate = 1.5f;
  EXPECT_FLOAT_EQ(part->ExtraDamageFactor(), 1.5f);
}

}  // namespace

namespace {

class HitPartsInTheHitChain : public missile_testing::MissileTest {};

TEST_F(HitPartsInTheHitChain, AMissileOnThePartHitsTheOwnerWithThePartsRateAndCountsOnThePart) {
  CharacterControl* attacker = Fighter("Attacker", "39003", CampEnum::PLAYER_CAMP, {0, 0, -5});
  // The body stands far off; only its horn is inside the missile.
  CharacterControl* owner = Fighter("Golem", "M_SLIME", CampEnum::ENEMY_CAMP, {0, 0, 40});
  // Without this the body would fall and carry the horn away from the missile's height.
  owner->FallAcceleration = engine::Vector3::zero();
  engine::GameObject* horn = engine::GameObject::Create("Horn");
  horn->transform()->SetParent(owner->transform(), false);
  // 40 - 35 puts the horn at z 5, where the missile is launched.
  horn->transform()->SetLocalPosition({0, 0.5f, -35});
  horn->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  auto* part = horn->AddComponent<CharacterControlProxy>();
  part->ExtraDamageRate = 2;
  Frames(1);

  DamageInfo plain;
  FightCalculatorExtraInfo extra;
  extra.DamageInfo = &plain;
  // Draws are scripted to the same value here and for the missile, so the two damages differ by
  // the part's rate and not by chance.
  BattleRandom::ScriptDraws({0.999});
  FightCalculator::CalculatMissileDamageInfo(owner->CharacterData.get(), attacker->CharacterData.get(),
                                             SkillTriggerStaticData::GetStaticData("S_HEAL", 1), &extra);
  ASSERT_GT(plain.Damage, 0);

  const int64_t before = owner->CharacterData->NowHP();
  BattleRandom::ScriptDraws({0.999, 0.999, 0.999});
  Launch("M_Still", {0, 0.5f, 5}, attacker, "S_HEAL");
  ASSERT_TRUE(Until([&] { return owner->CharacterData->NowHP() < before; }, 30));
  const int64_t lost = before - owner->CharacterData->NowHP();
  EXPECT_EQ(part->TotalDamage, lost) << "the part counts what came through it";
  // Damage is a whole number, so doubling before or after rounding can differ by one: 10.4 doubled
  // is 20.8, while a rounded 10 gives 20.
  EXPECT_NEAR(static_cast<double>(lost), 2.0 * static_cast<double>(plain.Damage), 1.0) << "twice through the part";
  EXPECT_EQ(owner->m_HitCharacterControlProxy.get(), part);
}

}  // namespace
