/*
 * Runs the template cache against small prefabs written by the fixture and, in the last test,
 * against shipped content. The Missile and Effect helpers turn a callback request into a plain
 * value: they send the request, note whether the answer came inside the call, then wait for it.
 * That note is how the tests tell a cache hit from a load. Destroying a template or the canvas and
 * running one frame provokes the reload and teardown paths.
 */
#include "foundation/effects/PrefabCacheControl.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TimedSelfDestruct.h"
#include "engine/testing/LogCapture.h"
#include "foundation/effects/testing/EffectFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using effects_testing::FakeMissile;

class PrefabCacheControlTest : public effects_testing::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    WriteContent("Missile/M_Fire.prefab", R"({ "name": "M_Fire", "components": [ { "type": "MissileControl" } ] })");
    // Same file name as the missile above but another object name, so a test can tell from the
    // object which folder's template it was given.
    WriteContent("Trap/M_Fire.prefab", R"({ "name": "M_Fire_Trap", "components": [ { "type": "MissileControl" } ] })");
    WriteContent("Missile/M_Bare.prefab", R"({ "name": "M_Bare" })");
    WriteContent("Effect/FX_Glow.prefab", R"({ "name": "FX_Glow", "components": [ { "type": "EffectControl" } ] })");
    canvas = MainCanvas();
    ASSERT_NE(canvas, nullptr);
  }

  // A request's answer, with whether it came before the request returned.
  template <class T>
  struct Answer {
    T* value = nullptr;
    bool answered = false;
    bool atOnce = false;
  };

  Answer<IMissileControl> Missile(const std::string& folder, const std::string& name) {
    Answer<IMissileControl> answer;
    // The callback writes into the local answer by reference, so the helper waits for it before
    // returning a copy.
    PrefabCacheControl::Instance()->GetMissilePrefab(folder, name, [&](IMissileControl* missile) {
      answer.value = missile;
      answer.answered = true;
    });
    // Has to be read before Until runs; afterwards answered is true for loaded templates as well,
    // and a hit would look like a miss.
    answer.atOnce = answer.answered;
    EXPECT_TRUE(Until([&] { return answer.answered; })) << folder << "/" << name;
    return answer;
  }

  Answer<EffectControl> Effect(const std::string& name) {
    Answer<EffectControl> answer;
    PrefabCacheControl::Instance()->GetEffectPrefab("Effect", name, [&](EffectControl* effect) {
      answer.value = effect;
      answer.answered = true;
    });
    answer.atOnce = answer.answered;
    EXPECT_TRUE(Until([&] { return answer.answered; })) << name;
    return answer;
  }

  static engine::GameObject* ObjectOf(IMissileControl* missile) {
    // IMissileControl is not derived from Component, so this casts across to the other base of the
    // implementing object; a null missile gives null.
    auto* component = dynamic_cast<engine::Component*>(missile);
    return component ? component->gameObject() : nullptr;
  }

  CanvasControl* canvas = nullptr;
};

TEST_F(PrefabCacheControlTest, TheCacheLivesOnTheMainCanvasAndGoesWithIt) {
  PrefabCacheControl* cache = PrefabCacheControl::Instance();
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(cache->gameObject(), canvas->gameObject());
  EXPECT_EQ(PrefabCacheControl::Instance(), cache);
  ASSERT_NE(Effect("FX_Glow").value, nullptr);
  EXPECT_THAT(cache->EffectPrefabMap, ::testing::SizeIs(1));

  // A Ref rather than the raw pointer, because it can still be tested after the cache has been
  // freed.
  engine::Ref<PrefabCacheControl> old = cache;
  engine::Destroy(canvas->gameObject());
  // The frame lets the requested destruction complete before the Ref and Instance are checked.
  Frames(1);
  EXPECT_FALSE(old);
  EXPECT_EQ(PrefabCacheControl::Instance(), nullptr) << "no main canvas, no cache";

  canvas = MainCanvas();
  PrefabCacheControl* fresh = PrefabCacheControl::Instance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->gameObject(), canvas->gameObject());
  EXPECT_TRUE(fresh->EffectPrefabMap.empty() && fresh->MissilePrefabMap.empty());
}

TEST_F(PrefabCacheControlTest, MissilesAreKeptByNameAloneAndOnlyWhenTheyHaveAMissileComponent) {
  engine::testing::LogCapture log;
  const auto none = Missile("Missile", "");
  EXPECT_TRUE(none.atOnce);
  EXPECT_EQ(none.value, nullptr);
  EXPECT_EQ(log.Count("Load GameObject Filed."), 0) << "nothing was loaded";

  const auto bare = Missile("Missile", "M_Bare");
  EXPECT_EQ(bare.value, nullptr);
  // Uses contains because operator[] would itself insert an empty entry under the name.
  EXPECT_FALSE(PrefabCacheControl::Instance()->MissilePrefabMap.contains("M_Bare"));

  const auto fire = Missile("Missile", "M_Fire");
  ASSERT_NE(fire.value, nullptr);
  EXPECT_FALSE(fire.atOnce);
  // The folder differs but the key is still M_Fire, so the entry made by the request above answers
  // and Trap/M_Fire.prefab is never read.
  const auto trap = Missile("Trap", "M_Fire");
  EXPECT_TRUE(trap.atOnce);
  EXPECT_EQ(trap.value, fire.value) << "the first one loaded under that name";
  EXPECT_EQ(ObjectOf(trap.value)->name(), "M_Fire");
}

TEST_F(PrefabCacheControlTest, ACachedMissileWhoseTemplateIsGoneIsLoadedAgain) {
  const auto first = Missile("Missile", "M_Fire");
  ASSERT_NE(first.value, nullptr);
  // Destroys only the template's object; the map entry stays behind, and the next request has to
  // notice that it is dead.
  engine::Destroy(ObjectOf(first.value));
  Frames(1);

  const auto again = Missile("Missile", "M_Fire");
  // An answer after the call returned shows that the dead entry was not served and the loader was
  // asked again.
  EXPECT_FALSE(again.atOnce);
  ASSERT_NE(again.value, nullptr);
  EXPECT_NE(ObjectOf(again.value), nullptr);
  EXPECT_EQ(PrefabCacheControl::Instance()->MissilePrefabMap["M_Fire"], again.value);
  EXPECT_EQ(Missile("Missile", "M_Fire").value, again.value);
}

TEST_F(PrefabCacheControlTest, ACachedEffectIsAnsweredAtOnceUntilItsTemplateIsGone) {
  const auto first = Effect("FX_Glow");
  ASSERT_NE(first.value, nullptr);
  const auto hit = Effect("FX_Glow");
  EXPECT_TRUE(hit.atOnce);
  EXPECT_EQ(hit.value, first.value);

  engine::Destroy(first.value->gameObject());
  Frames(1);
  const auto again = Effect("FX_Glow");
  EXPECT_FALSE(again.atOnce);
  ASSERT_NE(again.value, nullptr);
  EXPECT_EQ(PrefabCacheControl::Instance()->EffectPrefabMap["FX_Glow"], again.value);

  // A failed load calls back with null and adds no entry, so a later request for the name would go
  // to the loader again.
  const auto missing = Effect("FX_Missing");
  EXPECT_EQ(missing.value, nullptr);
  EXPECT_FALSE(PrefabCacheControl::Instance()->EffectPrefabMap.contains("FX_Missing"));
  EXPECT_EQ(Effect("").value, nullptr);
}

TEST_F(PrefabCacheControlTest, OfTwoLoadsOfOneNameTheFirstMissileAndTheLastEffectStay) {
  PrefabCacheControl* cache = PrefabCacheControl::Instance();
  std::vector<IMissileControl*> missiles;
  std::vector<EffectControl*> effects;
  // All four requests go out before anything waits, so the second round finds both maps still
  // empty. With answers m0, m1 and e0, e1 in order of arrival, the missile map keeps m0 because
  // its entry is alive, while the effect map is overwritten and ends with e1.
  for (int i = 0; i < 2; ++i) {
    cache->GetMissilePrefab("Missile", "M_Fire", [&](IMissileControl* m) { missiles.push_back(m); });
    cache->GetEffectPrefab("Effect", "FX_Glow", [&](EffectControl* e) { effects.push_back(e); });
  }
  ASSERT_TRUE(Until([&] { return missiles.size() == 2 && effects.size() == 2; }));
  // If the second request had been a hit, both pointers would be equal and the checks below would
  // prove nothing about which load wins.
  ASSERT_NE(missiles[0], missiles[1]) << "both went to the loader";
  EXPECT_EQ(cache->MissilePrefabMap["M_Fire"], missiles[0]);
  EXPECT_EQ(cache->EffectPrefabMap["FX_Glow"].get(), effects[1]);
}

TEST_F(PrefabCacheControlTest, TheShippedEffectAndMissileTemplatesLoad) {
  CopyShippedContent({"Effect", "Missile", "Sound", "Materials"});
  engine::testing::LogCapture log;
  const auto spark = Effect("FX_Hit_Spark");
  ASSERT_NE(spark.value, nullptr);
  EXPECT_NE(spark.value->Sound, nullptr);
  EXPECT_NE(spark.value->GetComponent<engine::TimedSelfDestruct>(), nullptr);
  // The true argument widens the search to inactive children, so particle systems on objects that
  // start switched off count too.
  EXPECT_FALSE(spark.value->gameObject()->GetComponentsInChildren<engine::ParticleSystem>(true).empty());

  // The battle's missile component stands in here as the test's own.
  const auto fireball = Missile("Missile", "Missile_Fireball");
  ASSERT_NE(fireball.value, nullptr);
  EXPECT_NE(dynamic_cast<FakeMissile*>(fireball.value), nullptr);
  // The empty text is meant to match any message, so one error logged during either load fails the
  // test.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, ""), 0);
}

}  // namespace
