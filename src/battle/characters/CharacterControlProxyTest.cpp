#include "battle/characters/CharacterControlProxy.h"

#include "battle/characters/FlashControl.h"
#include "battle/characters/testing/CombatantFixture.h"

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
  Hit(1);
  EXPECT_TRUE(part->IsBroken());
  EXPECT_FALSE(shard->activeSelf());
  Hit(100);
  EXPECT_EQ(part->TotalDamage, 108) << "a broken part keeps counting";

  owner->ReviveFromDead();
  EXPECT_FALSE(part->IsBroken());
  EXPECT_EQ(part->TotalDamage, 0);
  EXPECT_TRUE(shard->activeSelf());
  Hit(8);
  EXPECT_TRUE(part->IsBroken()) << "whole again, it breaks again";
}

TEST_F(HitParts, TheDamageSumSaturatesAndAWeakRateCountsAsOne) {
  Hit(std::numeric_limits<int64_t>::max() / 2);
  Hit(std::numeric_limits<int32_t>::max());
  EXPECT_EQ(part->TotalDamage, std::numeric_limits<int32_t>::max());
  part->ExtraDamageRate = 0.5f;
  EXPECT_FLOAT_EQ(part->ExtraDamageFactor(), 1.0f);
  part->ExtraDamageRate = 1.5f;
  EXPECT_FLOAT_EQ(part->ExtraDamageFactor(), 1.5f);
}

}  // namespace
