/*
 * Runs damage volumes through whole frames and reads the outcome from the victim's HP, the stage's
 * mission record and the trap's run-time state. The fixture puts a main player at the origin,
 * where new traps also appear, so a trap left in place overlaps the hero from its first physics
 * step. Plain traps come first, with amount, period, delay, side filter and show parts, followed
 * by the timed and the spiked kind, whose volumes hurt only during part of a cycle. Timings are
 * tuned to fall between two events, so changing a wait or a period means recomputing the checks
 * after it.
 */
#include "battle/scene/TrapControl.h"

#include "battle/characters/FlashControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/SpikeTrapControl.h"
#include "battle/scene/TimeTrapControl.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace combatant_testing;

TEST(TrapControl, TheDamageIsTheFixedPartPlusTheFlooredShareWithoutWrapping) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  const struct {
    int32_t value;
    int64_t maxHP;
    float rate;
    int64_t damage;
  } cases[] = {
      {100, 1000, 0.1f, 200},
      {0, 1001, 0.5f, 500},
      {100, 0, 0, 100},
      {0, 999, 0.001f, 0},
      // Beyond 32 bits: still a hit, not a wrapped-around heal.
      {0, 3000000000, 1.0f, 3000000000},
      {0, 1000000000000, 0.5f, 500000000000},
      {std::numeric_limits<int32_t>::max(), kMax, 1e30f, kMax},
      {5, 1000, std::nanf(""), 5},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TrapControl::DamageAmount(c.value, c.maxHP, c.rate), c.damage)
        << c.value << " + " << c.maxHP << " x " << c.rate;
}

// The rest state "Normal" and the attack "Attack" of 0.5 s, started by "ATK".
constexpr std::string_view kTrapController = R"({
  "parameters": [ { "name": "ATK", "type": "Trigger" } ],
  "clips": [ { "name": "rest", "length": 1, "loop": true }, { "name": "attack", "length": 0.5 } ],
  "layers": [ {
    "name": "Base Layer", "defaultState": "Normal",
    "states": [
      { "name": "Normal", "clip": "rest",
        "transitions": [ { "destination": "Attack", "conditions": [ { "parameter": "ATK", "mode": "If" } ] } ] },
      { "name": "Attack", "clip": "attack",
        "transitions": [ { "destination": "Normal", "hasExitTime": true, "exitTime": 1 } ] } ] } ]
})";

// The main player (MAX_HP 2000) standing at the origin, and traps there.
class TrapTest : public CombatantTest {
 protected:
  // The hero has to be the stage's main player, because the side filter compares layers with it
  // and only its hits are reported. The controller is written here so that tests can load it as
  // "Animator/Trap".
  void SetUp() override {
    CombatantTest::SetUp();
    battle = MakeBattle();
    hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, 0});
    battle->MainPlayerControl = hero;
    WriteContent("Animator/Trap.controller", std::string(kTrapController));
  }

  // Without fall acceleration the character keeps the height it was put at, so it cannot drop out
  // of a volume during a long wait.
  CharacterControl* Fighter(const std::string& name, std::string_view id, CampEnum camp, engine::Vector3 at) {
    CharacterControl* character = SetUpCombatant(name, id, camp);
    character->FallAcceleration = engine::Vector3::zero();
    character->transform()->SetPosition(at);
    return character;
  }

  // The 4-unit cube reaches 2 units from the trap's centre along each axis, so a character 1 unit
  // off is inside and one 10 units off is not. The frequency is a period in seconds, not a rate.
  template <class Trap = TrapControl>
  Trap* MakeTrap(const std::string& name, int32_t damage, float frequency) {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {4, 4, 4};
    auto* trap = go->AddComponent<Trap>();
    trap->DamageValue = damage;
    trap->DamageFrequency = frequency;
    return trap;
  }

  // Counts down from MAX_HP, so it equals the damage taken only if the character began at full
  // health.
  static int64_t Lost(const CharacterControl* character) {
    return character->CharacterData->Attr.MAX_HP() - character->CharacterData->NowHP();
  }
  // Rounds to the nearest frame, since plain truncation could lose a frame to float division.
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

  BattleStageControl* battle = nullptr;
  CharacterControl* hero = nullptr;
};

TEST_F(TrapTest, ACharacterStandingInItIsHitOncePerPeriodAndReportedOnce) {
  // One hit lands on contact and one after each full second, so 2.5 s holds three hits of 10.
  MakeTrap("Spikes", 10, 1);
  Seconds(2.5f);
  EXPECT_EQ(Lost(hero), 30) << "at 0, 1 and 2 s, not once per physics step";
  EXPECT_EQ(battle->StageMissionControl->BeAttackTimes, 3);
  EXPECT_EQ(battle->StageMissionControl->TrapList, std::vector<std::string>{"Spikes"});
}

TEST_F(TrapTest, TheShareOfMaxHPIsAddedAndTheDelayedHitStillLandsWithAPushAway) {
  // The round maximum makes the share exact: 100 + 0.1 x 1000 = 200, which leaves 800.
  hero->CharacterData->DirectSetDynamicMaxHP(1000);
  hero->CharacterData->DirectSetHP(1000);
  // Standing off the trap's centre gives the push a direction, here along +x only.
  hero->transform()->SetPosition({1, 0, 0});
  TrapControl* trap = MakeTrap("Vent", 100, 1);
  trap->DamageRate = 0.1f;
  trap->DamageDelayTime = 0.5f;
  trap->RepulseForce = 5;
  Frames(2);
  EXPECT_EQ(hero->CharacterData->NowHP(), 1000) << "the delay runs";
  // The victim is settled at contact. Leaving during the delay must not cancel the hit.
  hero->transform()->SetPosition({10, 0, 0});
  // Together with the two frames before, this still falls short of the 0.5 s delay; the hit is
  // then awaited for at most ten frames.
  Seconds(0.4f);
  EXPECT_EQ(hero->CharacterData->NowHP(), 1000);
  ASSERT_TRUE(Until([&] { return hero->CharacterData->NowHP() < 1000; }, 10));
  EXPECT_EQ(hero->CharacterData->NowHP(), 800) << "100 + 10% of 1000, though it left the volume";
  ASSERT_FALSE(hero->CharacterDamageControl->HitForceDataList.empty());
  const engine::Vector3 push = hero->CharacterDamageControl->HitForceDataList.front().HitForce;
  EXPECT_GT(push.x, 0.0f) << "away from the trap";
  EXPECT_FLOAT_EQ(push.y, 0.0f);
  EXPECT_FLOAT_EQ(push.z, 0.0f);
}

TEST_F(TrapTest, AnInvincibleCharacterGetsNoCooldownAndIsHitWhenItEnds) {
  // The invincibility is stored as the moment it ends, not as a duration.
  hero->CharacterAnimatorControl()->InvincibilityTime = engine::Time::time() + 1;
  // The 5 s period outlasts the whole test. Had the refused contact started a cooldown, the hit
  // expected at about 1.1 s would not come.
  TrapControl* trap = MakeTrap("Blades", 10, 5);
  Seconds(0.5f);
  EXPECT_EQ(Lost(hero), 0);
  EXPECT_TRUE(trap->HitTimeMap.empty());
  Seconds(0.6f);
  EXPECT_EQ(Lost(hero), 10) << "hit as soon as the invincibility ended";
}

TEST_F(TrapTest, TheSideFilterPicksVictimsAndOnlyTheMainPlayerIsReported) {
  CharacterControl* helper = Fighter("Helper", "39003", CampEnum::PLAYER_CAMP, {20, 0, 0});
  CharacterControl* monster = Fighter("Monster", "M_SLIME", CampEnum::ENEMY_CAMP, {20, 0, 1});
  // Its Camp keeps the default, which acts as ENEMY_CAMP.
  auto* enemyTrap = MakeTrap("Poison", 10, 10);
  // Traps are created on top of the hero, so this one is moved before a frame runs; otherwise the
  // hero would be hit and reported.
  enemyTrap->transform()->SetPosition({20, 0, 0});
  auto* playerTrap = MakeTrap("Fire", 10, 10);
  playerTrap->Camp = CampEnum::PLAYER_CAMP;
  playerTrap->transform()->SetPosition({-20, 0, 0});
  Frames(5);
  EXPECT_EQ(Lost(helper), 10) << "an ENEMY_CAMP trap hurts the main player's layer";
  EXPECT_EQ(Lost(monster), 0);
  EXPECT_TRUE(battle->StageMissionControl->TrapList.empty()) << "a helper's hit is not reported";

  // Monster and hero now share the other trap's volume, so only the side filter can tell them
  // apart.
  monster->transform()->SetPosition({-20, 0, 0});
  hero->transform()->SetPosition({-20, 0, 1});
  Frames(5);
  EXPECT_EQ(Lost(monster), 10) << "a PLAYER_CAMP trap hurts the other layers";
  EXPECT_EQ(Lost(hero), 0);

  // The 10 s period allows one hit per victim here. The hero has not been hurt before, so both its
  // loss and the report come from this trap alone.
  auto* anyTrap = MakeTrap("Pit", 10, 10);
  anyTrap->Camp = CampEnum::NONE;
  anyTrap->transform()->SetPosition({-20, 0, 0});
  Frames(5);
  EXPECT_EQ(Lost(hero), 10);
  EXPECT_EQ(battle->StageMissionControl->TrapList, std::vector<std::string>{"Pit"});
}

TEST_F(TrapTest, ItsShowPartsPlayOnTheHit) {
  TrapControl* trap = MakeTrap("Blades", 10, 10);
  trap->IsDamageFlash = true;
  trap->IsShowHitAnimation = true;
  auto* animator = trap->gameObject()->AddComponent<engine::Animator>();
  animator->set_runtimeAnimatorController(engine::RuntimeAnimatorController::Load("Animator/Trap"));
  trap->AttackAnimator = animator;
  // The first frame runs the trap's set-up, which adds the flash component because IsDamageFlash
  // is already set.
  Frames(1);
  ASSERT_TRUE(trap->FlashControl) << "added at set-up";
  EXPECT_EQ(trap->FlashControl.get(), trap->GetComponent<FlashControl>());
  ASSERT_TRUE(Until([&] { return Lost(hero) > 0; }, 10));
  EXPECT_TRUE(trap->FlashControl->enabled()) << "flashing";
  // The hit sets the trigger, and the animator needs an update of its own to take the transition.
  Frames(1);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Attack")) << "\"ATK\" from the rest state";
}

TEST_F(TrapTest, AOnceDestroyedTimeTrapHurtsOnlyWhileOutInItsFirstCycle) {
  // Timeline: dormant until 0.5 s, out until 1.5 s, then destroyed. With a period of 0.25 s the
  // hits fall at 0.5, 0.75, 1.0 and 1.25 s, and perhaps one at 1.5 s, hence 40 to 50 HP.
  auto* trap = MakeTrap<TimeTrapControl>("Geyser", 10, 0.25f);
  trap->StartWaitTime = 0.5f;
  trap->EndWaitTime = 1;
  trap->IsOnceDestory = true;
  engine::GameObject* shown = engine::GameObject::Create("Jet");
  shown->transform()->SetParent(trap->transform(), false);
  trap->ShowHideObject = shown;
  // The Ref turns false once the object is destroyed; the raw pointer must not be used after that
  // point.
  const engine::Ref<TimeTrapControl> ref(trap);
  Frames(1);
  EXPECT_FALSE(shown->activeSelf()) << "hidden while dormant";

  Seconds(0.4f);
  EXPECT_EQ(Lost(hero), 0) << "still coming out";
  Seconds(0.2f);
  EXPECT_TRUE(trap->IsShow);
  EXPECT_TRUE(shown->activeSelf());
  Seconds(1.0f);
  const int64_t hurt = Lost(hero);
  EXPECT_GE(hurt, 40);
  EXPECT_LE(hurt, 50);
  Frames(2);
  EXPECT_FALSE(ref) << "destroyed after its first cycle";
  Seconds(2);
  EXPECT_EQ(Lost(hero), hurt);
}

TEST_F(TrapTest, ADormantTimeTrapDoesNotComeOutAgainForACharacterStandingInIt) {
  // One cycle ends at 0.2 + 0.5 = 0.7 s, so the trap is dormant again when the first second is
  // over.
  auto* trap = MakeTrap<TimeTrapControl>("Geyser", 10, 10);
  trap->StartWaitTime = 0.2f;
  trap->EndWaitTime = 0.5f;
  Seconds(1);
  EXPECT_EQ(Lost(hero), 10);
  EXPECT_FALSE(trap->IsShow);
  // Dropping the cooldown leaves dormancy as the only thing that can keep the hero from a second
  // hit.
  trap->HitTimeMap.clear();
  Seconds(1);
  EXPECT_EQ(Lost(hero), 10) << "only a new step wakes it";
}

TEST_F(TrapTest, ASpikeTrapsVolumeIsLiveOnlyWhileItsSpikesAreOut) {
  auto* spikes = MakeTrap<SpikeTrapControl>("Spikes", 10, 0.1f);
  // The spikes rest for 1 s before they strike, so nothing is lost at 0.8 s.
  spikes->ChangeTime = 1;
  auto* animator = spikes->gameObject()->AddComponent<engine::Animator>();
  animator->set_runtimeAnimatorController(engine::RuntimeAnimatorController::Load("Animator/Trap"));
  spikes->AttackAnimator = animator;
  spikes->DamageCollider = spikes->GetComponent<engine::BoxCollider>();
  spikes->DamageCollider->set_enabled(false);
  Frames(1);
  EXPECT_FALSE(spikes->DamageCollider->enabled()) << "at rest";
  Seconds(0.8f);
  EXPECT_EQ(Lost(hero), 0);
  ASSERT_TRUE(Until([&] { return spikes->DamageCollider->enabled(); }, 30));
  // The attack clip lasts 0.5 s, so 0.6 s covers the strike and the return to rest. The number of
  // hits in between is left open.
  Seconds(0.6f);
  EXPECT_GT(Lost(hero), 0);
  EXPECT_FALSE(spikes->DamageCollider->enabled()) << "back at rest";

  auto* still = MakeTrap<SpikeTrapControl>("Still", 10, 10);
  still->transform()->SetPosition({20, 0, 0});
  still->DamageCollider = still->GetComponent<engine::BoxCollider>();
  Seconds(1.5f);
  EXPECT_TRUE(still->DamageCollider->enabled()) << "no animator: the volume is left as authored";
}

}  // namespace
