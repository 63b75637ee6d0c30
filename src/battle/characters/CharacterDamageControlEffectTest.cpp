/*
 * Drives the hit feedback of CharacterDamageControl by calling its methods directly, mostly
 * without flying a missile into a body. The fixture builds a hero, a monster and three effect
 * templates, and replaces the global sound service with a recorder. Tests then step whole frames
 * and compare the effects in the scene, the recorded sounds and the control's own fields. Timing
 * matters throughout: 30 frames are 0.5 s, so frame counts are picked to fall just inside or just
 * outside the throttle windows. The later tests cover damage numbers, camera shake, flash, body
 * jitter and the cleanup of effect pools.
 */
#include "battle/characters/CharacterDamageControl.h"

#include "battle/characters/FlashControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/characters/testing/MissileFixture.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/BloodControl.h"
#include "battle/model/DamageInfo.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/runtime/Time.h"
#include "engine/testing/VectorExpect.h"
#include "foundation/effects/EffectServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using engine::testing::ExpectNear;

// Shared state for the tests: templates and fighters are rebuilt in SetUp, and the recorder
// collects sounds for the length of one test. The sound hook is global and captures this fixture,
// so it must not outlive the test.
class HitEffectTest : public missile_testing::MissileTest {
 protected:
  void SetUp() override {
    MissileTest::SetUp();
    // Records the clip name with the name of the object the sound is played from. A null source is
    // stored as an empty name, so it never counts towards a named body.
    EffectServices::Current().PlaySound = [this](const std::shared_ptr<engine::AudioClip>& clip,
                                                 engine::GameObject* source) {
      sounds.push_back({clip->name, source ? source->name() : ""});
    };
    explosion = EffectTemplate("Effect/FX_Boom", "Boom");
    critical = EffectTemplate("Effect/FX_Crit", "Crit");
    // The spark has no sound, so showing a character's own hit effect cannot disturb the sound
    // counts made for explosions.
    spark = EffectTemplate("Effect/FX_Spark", "");
    hero = Fighter("Hero", "39003", CampEnum::PLAYER_CAMP, {0, 0, -20});
    monster = Fighter("Monster", "M_SLIME", CampEnum::ENEMY_CAMP, {0, 0, 0});
    // With no fall acceleration the bodies are not pulled down while frames run, which keeps the
    // position checks stable.
    hero->FallAcceleration = engine::Vector3::zero();
    monster->FallAcceleration = engine::Vector3::zero();
    // The camera-shake cases depend on this: the hero is the main player, while other fighters of
    // the same camp are not.
    battle->MainPlayerControl = hero;
  }
  void TearDown() override {
    // Drops the hook holding this fixture's pointer before the base class tears the scene down.
    EffectServices::Reset();
    MissileTest::TearDown();
  }

  // An effect template whose sound, when named, is a clip of that name.
  EffectControl* EffectTemplate(const std::string& path, const std::string& sound) {
    WriteContent(path + ".prefab", R"({ "name": "FX", "components": [ { "type": "EffectControl" } ] })");
    engine::GameObject* go = engine::Resources::LoadTemplate(path);
    EffectControl* effect = go ? go->GetComponent<EffectControl>() : nullptr;
    // The sound goes on the loaded template's own component. If loading failed, nothing is set and
    // null is returned to the caller.
    if (effect && !sound.empty()) {
      effect->Sound = std::make_shared<engine::AudioClip>();
      effect->Sound->name = sound;
    }
    return effect;
  }

  // Launches a missile that carries the normal explosion. The prefab is set on this one instance,
  // so a test can swap it or add a critical one without touching other missiles.
  MissileControl* Boom(engine::Vector3 at, CharacterControl* owner) {
    MissileControl* missile = Launch("M_Still", at, owner, "S_HEAL");
    missile->ExplosionEffectPrefab = explosion;
    return missile;
  }

  static DamageInfo Hit(engine::Vector3 force, bool critical = false) {
    DamageInfo info;
    info.HitForce = force;
    info.IsCriticalHit = critical;
    return info;
  }

  // Effects of the template in the scene, hidden ones included.
  static std::vector<EffectControl*> Shown(const EffectControl* prefab) {
    std::vector<EffectControl*> out;
    // Matches by template identity, not by name, since every template object here is called FX.
    // Passing true includes inactive objects; those already being destroyed are left out.
    for (EffectControl* e : engine::GameObject::FindObjectsOfType<EffectControl>(true))
      if (e->m_Prefab.get() == prefab && !e->gameObject()->IsDestroying()) out.push_back(e);
    return out;
  }
  int SoundsAt(const std::string& object) const {
    int n = 0;
    for (const auto& s : sounds) n += s.second == object ? 1 : 0;
    return n;
  }

  // Dereferences the component without a check, so the fighter passed in must already have one.
  static CharacterDamageControl& Damage(CharacterControl* c) { return *c->CharacterDamageControl; }

  std::vector<std::pair<std::string, std::string>> sounds;
  EffectControl* explosion = nullptr;
  EffectControl* critical = nullptr;
  EffectControl* spark = nullptr;
  CharacterControl* hero = nullptr;
  CharacterControl* monster = nullptr;
};

TEST_F(HitEffectTest, AMissileShowsFourExplosionsAndThenOnlyItsSound) {
  MissileControl* missile = Boom({0, 40, 0}, hero);
  for (int i = 0; i < 5; ++i) {
    DamageInfo info = Hit({0, 0, 1});
    Damage(monster).ProcessOnHitEffect(missile, info);
    // 40 frames are about 0.67 s, so the throttle is over before each new hit. That leaves the
    // per-missile limit as the only reason for the fifth hit to show nothing.
    Frames(40);  // past the 0.55 s throttle
  }
  EXPECT_EQ(Shown(explosion).size(), 4u);
  EXPECT_EQ(missile->NowEffectCount(), 4);
  // A shown explosion does not sound from the struck body; the hit that is refused an effect does.
  // One sound at Monster therefore stands for exactly one refused effect.
  EXPECT_EQ(SoundsAt("Monster"), 1);
}

TEST_F(HitEffectTest, ASecondHitWithinTheThrottlePlaysOnlyTheSound) {
  MissileControl* first = Boom({0, 40, 0}, hero);
  MissileControl* second = Boom({0, 40, 0}, hero);
  DamageInfo info = Hit({0, 0, 1});
  Damage(monster).ProcessOnHitEffect(first, info);
  Frames(30);  // 0.5 s
  Damage(monster).ProcessOnHitEffect(second, info);
  EXPECT_EQ(Shown(explosion).size(), 1u);
  EXPECT_EQ(SoundsAt("Monster"), 1);
  // A sound-only hit does not use up any of the missile's four effects.
  EXPECT_EQ(second->NowEffectCount(), 0);
  // Another body is throttled on its own.
  CharacterControl* other = Fighter("Other", "M_SLIME", CampEnum::ENEMY_CAMP, {5, 0, 0});
  Damage(other).ProcessOnHitEffect(second, info);
  EXPECT_EQ(Shown(explosion).size(), 2u);
  // 34 frames after the first hit, about 0.57 s, the 0.55 s window has ended. The refused hit at
  // 0.5 s must not have restarted it, or the monster would stay throttled until 1.05 s.
  Frames(4);
  Damage(monster).ProcessOnHitEffect(second, info);
  EXPECT_EQ(Shown(explosion).size(), 3u);
}

TEST_F(HitEffectTest, ACriticalHitShowsItsTemplateButThrottlesTheNormalOne) {
  MissileControl* missile = Boom({0, 40, 0}, hero);
  missile->CriticalExplosionEffectPrefab = critical;
  DamageInfo crit = Hit({0, 0, 1}, true);
  Damage(monster).ProcessOnHitEffect(missile, crit);
  EXPECT_EQ(Shown(critical).size(), 1u);
  EXPECT_EQ(Shown(explosion).size(), 0u);
  // The window is stored under the normal template even though the critical one was shown, so a
  // normal hit right after a critical one is reduced to its sound.
  const auto& throttle = Damage(monster).m_EffectHitCharacterTimeMap;
  EXPECT_EQ(throttle.count(explosion), 1u);
  EXPECT_EQ(throttle.count(critical), 0u);
  DamageInfo normal = Hit({0, 0, 1});
  Damage(monster).ProcessOnHitEffect(missile, normal);
  EXPECT_EQ(Shown(explosion).size(), 0u);
  EXPECT_EQ(SoundsAt("Monster"), 1);
}

TEST_F(HitEffectTest, TheEffectSitsOnTheStruckSideOfTheBody) {
  struct Case {
    const char* what;
    engine::Vector3 force;
    bool onMissile;
    engine::Vector3 facing;
  };
  const Case cases[] = {
      {"pushed along z: no x, identity rotation", {0, 0, 3}, false, {0, 0, 1}},
      {"pushed along +x: faces back along -x", {2, 0, 0}, false, {-1, 0, 0}},
      {"at the missile", {2, 0, 0}, true, {-1, 0, 0}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ++n;
    CharacterControl* target =
        Fighter("Target" + std::to_string(n), "M_SLIME", CampEnum::ENEMY_CAMP, {10.0f * static_cast<float>(n), 0, 0});
    target->FallAcceleration = engine::Vector3::zero();
    Damage(target).IsHitEffectOnMissle = c.onMissile;
    const engine::Vector3 body = target->transform()->position();
    // Offset on all three axes so the cases differ. For the second target, at x = 20, the missile
    // is at (19, 1.5, -1), and the effect is expected at x = 20 minus 0.75 of the radius, y = 1.5,
    // z = 0: height from the missile, the rest from the body.
    const engine::Vector3 missileAt = body + engine::Vector3(-1, 1.5f, -1);
    MissileControl* missile = Boom(missileAt, hero);
    DamageInfo info = Hit(c.force);
    Damage(target).ProcessOnHitEffect(missile, info);
    const std::vector<EffectControl*> shown = Shown(explosion);
    ASSERT_FALSE(shown.empty());
    EffectControl* effect = shown.back();
    ExpectNear(effect->transform()->forward(), c.facing);
    const engine::Vector3 expected =
        c.onMissile ? missileAt
                    : engine::Vector3(body.x, missileAt.y, body.z) + c.facing * target->Radius() * 0.75f;
    ExpectNear(effect->transform()->position(), expected);
    if (!c.onMissile) {
      // With a zero radius the side offset would vanish and the position check could not tell the
      // struck side from the centre.
      EXPECT_GT(target->Radius(), 0.0f);
    }
  }
}

TEST_F(HitEffectTest, TheOwnHitEffectWaitsLongerThanTheExplosion) {
  monster->HitEffect = spark;
  MissileControl* missile = Boom({0, 40, 0}, hero);
  DamageInfo info = Hit({0, 0, 1});
  Damage(monster).ProcessOnHitEffect(missile, info);
  // At 0.6 s the explosion's 0.55 s window is over but the 0.8 s window of the own effect is not,
  // so only the explosion appears again.
  Frames(36);  // 0.6 s
  Damage(monster).ProcessOnHitEffect(missile, info);
  EXPECT_EQ(Shown(explosion).size(), 2u);
  EXPECT_EQ(Shown(spark).size(), 1u);
  // 0.85 s after the first, by a missile whose explosion is not throttled.
  Frames(15);
  MissileControl* other = Boom({0, 40, 0}, hero);
  // The second explosion, at 0.6 s, throttles its template until 1.15 s. Another template gets
  // past that, leaving the spark's own window as the only thing tested.
  other->ExplosionEffectPrefab = critical;
  Damage(monster).ProcessOnHitEffect(other, info);
  EXPECT_EQ(Shown(spark).size(), 2u);
}

TEST_F(HitEffectTest, AMissOrAMissileWithoutAnExplosionShowsNothing) {
  monster->HitEffect = spark;
  MissileControl* plain = Launch("M_Still", {0, 40, 0}, hero, "S_HEAL");
  DamageInfo info = Hit({0, 0, 1});
  // This hit is not a miss, so the absent explosion alone must hold back the monster's own spark
  // as well.
  Damage(monster).ProcessOnHitEffect(plain, info);
  MissileControl* missile = Boom({0, 40, 0}, hero);
  info.IsMiss = true;
  Damage(monster).ProcessOnHitEffect(missile, info);
  EXPECT_TRUE(Shown(explosion).empty());
  EXPECT_TRUE(Shown(spark).empty());
}

TEST_F(HitEffectTest, OnlyAHitOrHealAboveOneShowsANumber) {
  auto* hud = engine::GameObject::Create("HUD")->AddComponent<BattleHUDControl>();
  battle->BattleHUDControl = hud;
  auto* bar = engine::GameObject::Create("Bar")->AddComponent<BloodControl>();
  monster->BloodUI = bar;
  struct Case {
    int64_t damage;
    bool heal;
    bool show;
    bool shown;
  };
  // The size of the damage counts, not its sign: -1 shows nothing while -7 does. The last case
  // shows that a cleared ShowHitValue hides even a hit of 50.
  const Case cases[] = {
      {0, false, true, false}, {1, false, true, false}, {-1, false, true, false}, {2, true, true, true},
      {5, false, true, true},  {-7, false, true, true}, {50, false, false, false},
  };
  // The HUD list and the bar's counter carry over from case to case, so the expected total does
  // too.
  std::size_t numbers = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    DamageInfo info;
    info.Damage = c.damage;
    info.IsBUFF = c.heal;
    info.ShowHitValue = c.show;
    Damage(monster).AddShowDamageText(info);
    numbers += c.shown ? 1 : 0;
    ASSERT_EQ(hud->ShownHitValues.size(), numbers);
    EXPECT_EQ(bar->HitCount, static_cast<int32_t>(numbers));
    if (c.shown) {
      EXPECT_EQ(hud->ShownHitValues.back().Target.get(), monster);
    }
  }
}

TEST_F(HitEffectTest, TheCameraShakesForTheMainPlayersHitsAndHitsOnIt) {
  CharacterControl* ally = Fighter("Ally", "39003", CampEnum::PLAYER_CAMP, {0, 0, 20});
  CharacterControl* other = Fighter("Other", "M_SLIME", CampEnum::ENEMY_CAMP, {10, 0, 0});
  CharacterControl* remote = Fighter("Remote", "39003", CampEnum::PLAYER_CAMP, {-10, 0, 0});
  // The network component marks this fighter as a room player; being in the player camp does not
  // make a hit on it shake the camera.
  remote->GNetCharacter = remote->gameObject()->AddComponent<GNetCharacter>();
  struct Case {
    const char* what;
    CharacterControl* owner;  // none: the record names no missile
    CharacterControl* struck;
    float shakeTime;
    bool shakes;
  };
  const Case cases[] = {
      {"no missile", nullptr, monster, 0.3f, false},
      {"a missile without a shake", hero, monster, 0, false},
      {"the main player's hit", hero, monster, 0.3f, true},
      {"a hit on the main player", monster, hero, 0.3f, true},
      {"an enemy's hit on another body", monster, other, 0.3f, false},
      {"an enemy's hit on a room player", monster, remote, 0.3f, false},
      {"an ally's hit", ally, monster, 0.3f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DamageInfo info;
    if (c.owner) {
      MissileControl* missile = Launch("M_Still", {0, 40, 0}, c.owner, "S_HEAL");
      missile->HitShakeTime = c.shakeTime;
      info.SetSourceMissile(engine::Ref<engine::Component>(missile));
    }
    EXPECT_EQ(Damage(c.struck).CheckHitShake(info), c.shakes);
  }

  // The applied hit asks the battle camera for the missile's shake.
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  battle->GameCameraControl = camera;
  MissileControl* missile = Launch("M_Still", {0, 40, 0}, hero, "S_HEAL");
  missile->HitShakeTime = 0.3f;
  missile->HitShakeFrequency = 50;
  auto hit = std::make_shared<DamageInfo>();
  hit->Damage = 5;
  hit->SetSourceMissile(engine::Ref<engine::Component>(missile));
  // The check follows without stepping a frame, so the shake must be requested within this call,
  // and its time is still the full 0.3. Hiding the damage text does not hold the shake back.
  Damage(monster).ProcessDamage(hit, false);
  EXPECT_EQ(camera->_ShakeFrequency, 50.0f);
  EXPECT_EQ(camera->_UpdateShakeTime, 0.3f);
}

TEST_F(HitEffectTest, AnythingButANegativeDamageFlashes) {
  auto* flash = monster->gameObject()->AddComponent<FlashControl>();
  DamageInfo info;
  // The negative case comes first because the flash stays enabled once started and would hide a
  // wrong flash here.
  info.Damage = -1;
  Damage(monster).DamageFlash(info);
  EXPECT_FALSE(flash->enabled());
  info.Damage = 0;
  Damage(monster).DamageFlash(info);
  EXPECT_TRUE(flash->enabled());
  EXPECT_EQ(Damage(monster).FlashControl(), flash);
}

TEST_F(HitEffectTest, TheBodyShakeJittersAndComesBack) {
  const engine::Vector3 start = monster->transform()->position();
  const float wave = MiscSetting::Instance().HitShakeWave;
  Damage(monster).StartShake();
  // The first offset is applied inside StartShake itself, before any frame runs.
  ExpectNear(monster->transform()->position(), start + engine::Vector3(wave, 0, wave));
  Frames(1);
  ExpectNear(monster->transform()->position(), start);
  Frames(10);
  // The body must end exactly where it began; a leftover offset would shift the character a little
  // with each hit.
  ExpectNear(monster->transform()->position(), start);
  EXPECT_EQ(Damage(monster).RunningTaskCount(), 0u);
}

TEST_F(HitEffectTest, CollectEffectsAreTornDownAndThePoolsGoWithTheBody) {
  engine::GameObject* collect = engine::GameObject::Create("Collect");
  auto* collectEffect = collect->AddComponent<EffectControl>();
  engine::GameObject* pooled = engine::GameObject::Create("Pooled");
  auto* pooledEffect = pooled->AddComponent<EffectControl>();
  Damage(monster).CacheCollectSkillEffectMap["Charge"] = collectEffect;
  // The pooled effect is a separate object that is not parented to the monster here, so destroying
  // the body does not remove it through the hierarchy; the pool's owner has to.
  Damage(monster).CacheHitEffects.emplace_back(pooledEffect);
  Damage(monster).StopAllCollectEffect();
  EXPECT_TRUE(collectEffect->IsWaitForDestory);

  // These references read as false once their object is destroyed, whereas the raw pointers above
  // must not be used after that point.
  engine::Ref<EffectControl> a(collectEffect);
  engine::Ref<EffectControl> b(pooledEffect);
  engine::Destroy(monster->gameObject());
  Frames(2);
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
}

}  // namespace
