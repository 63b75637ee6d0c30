/*
 * Exercises the life of an effect from template to teardown against fake characters, missiles and
 * battles. Each test starts from four small templates that the fixture writes, changes their
 * fields where a case needs it, and then steps frames so that start duties, delays and template
 * loads can happen. Many checks come in pairs, one just before a moment and one just after it, so
 * the frame counts are tied to the delays in EffectControl and must be adjusted together with
 * them.
 */
#include "foundation/effects/EffectControl.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Animation.h"
#include "engine/render/CurveAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TimedSelfDestruct.h"
#include "engine/runtime/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/VectorExpect.h"
#include "foundation/effects/testing/EffectFixture.h"
#include "foundation/resources/FileSystem.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using effects_testing::FakeBattle;
using effects_testing::FakeCharacter;
using effects_testing::FakeDamage;
using effects_testing::FakeMissile;
using engine::Quaternion;
using engine::Vector3;

using engine::testing::ExpectNear;

// Holds the templates, not effects in play; tests get their effects through Make or the static
// operations. SetUp runs anew for each test, so a test may change a template's fields before it
// copies from it.
class EffectControlTest : public effects_testing::EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    WriteContent("Sound/FX_Test.clip", R"({ "length": 2 })");
    // One child for each kind of part that is restarted from the template, none of them playing by
    // itself, so a part seen playing was started by the code under test. Ring is inactive to show
    // that hidden parts are gathered too.
    plain = Template("Effect/FX_Plain", R"({ "name": "FX_Plain",
      "components": [ { "type": "EffectControl", "fields": { "Sound": "Sound/FX_Test" } } ],
      "children": [
        { "name": "Spark", "components": [
            { "type": "ParticleSystem", "fields": { "duration": 5, "loop": false, "playOnAwake": false } } ] },
        { "name": "Ring", "active": false, "components": [ { "type": "CurveAnimation", "fields": { "duration": 5 } } ] },
        { "name": "Swing", "components": [ { "type": "Animation",
            "fields": { "clip": "Swing", "clips": [ { "name": "Swing", "length": 5 } ], "playAutomatically": false } } ] },
        { "name": "Voice", "components": [
            { "type": "AudioSource", "fields": { "clip": "Sound/FX_Test", "playOnAwake": false } } ] } ] })");
    puff = Template("Effect/FX_Puff", R"({ "name": "FX_Puff", "components": [ { "type": "EffectControl" } ] })");
    // Leaves FX_Puff behind when it is torn down, so finding that name among the live effects
    // proves that the teardown left its DestroyEffect.
    leaves = Template("Effect/FX_Leaves", R"({ "name": "FX_Leaves",
      "components": [ { "type": "EffectControl", "fields": { "DestroyEffect": { "template": "Effect/FX_Puff" } } } ] })");
    // The two life times differ on purpose: 9 is the effect's own and 1.0 the self-destruct's, so
    // a test can see which one counts after SetCache. The scale of 2 shows whether scaling starts
    // from the authored size.
    hit = Template("Effect/FX_Hit", R"({ "name": "FX_Hit", "scale": [2, 2, 2],
      "components": [ { "type": "EffectControl", "fields": { "LiveTime": 9 } },
                      { "type": "TimedSelfDestruct", "fields": { "lifeTime": 1.0 } } ] })");
    // The tests dereference these pointers without asking, so a template that failed to load has
    // to stop the test here.
    ASSERT_TRUE(plain && puff && leaves && hit);
  }

  // Uses the overload that sets canIgnore, so it answers null while effects are switched off.
  EffectControl* Make(EffectControl* prefab, Vector3 at = {}) {
    return EffectControl::CreateEffectByPrefab(prefab, at, Quaternion::identity(), nullptr);
  }

  // For effects the test holds no pointer to, such as a DestroyEffect copy, which can be
  // recognised by name alone.
  static std::vector<std::string> Names(const std::vector<EffectControl*>& effects) {
    std::vector<std::string> names;
    for (EffectControl* e : effects) names.push_back(e->gameObject()->name());
    return names;
  }

  static float Seconds(int frames) { return static_cast<float>(frames) * kFrame; }

  EffectControl* plain = nullptr;
  EffectControl* puff = nullptr;
  EffectControl* leaves = nullptr;
  EffectControl* hit = nullptr;
};

TEST_F(EffectControlTest, WithEffectsOffOnlyAMissilesOwnObjectIsMadeAndByNameRequestsAnswerNoneAtOnce) {
  EffectsOn(false);
  engine::GameObject* target = engine::GameObject::Create("Target");

  EXPECT_EQ(Make(plain), nullptr);
  // Passing false for canIgnore skips the switch, which makes this the one copy the test expects
  // to exist at the end.
  EffectControl* missilePart =
      EffectControl::CreateEffectByPrefab(plain, {}, Quaternion::identity(), /*canIgnore=*/false, nullptr);
  ASSERT_NE(missilePart, nullptr);
  EXPECT_EQ(EffectControl::ProcessEffectByPrefab(plain, target, true), nullptr);

  // Both callbacks count into one variable, so the total shows that each request answered, and the
  // null checks inside show with what.
  int answers = 0;
  EffectControl::CreateEffect("FX_Plain", {}, Quaternion::identity(), [&](EffectControl* e) {
    EXPECT_EQ(e, nullptr);
    ++answers;
  });
  EffectControl::ProcessEffect("FX_Plain", target, false, [&](engine::GameObject* go) {
    EXPECT_EQ(go, nullptr);
    ++answers;
  });
  EXPECT_EQ(answers, 2) << "answered before the calls returned";

  // Further frames would reveal a second answer or an effect made late by a load that was started
  // after all.
  Frames(5);
  EXPECT_EQ(answers, 2);
  EXPECT_THAT(LiveEffects(), ::testing::ElementsAre(missilePart));
}

TEST_F(EffectControlTest, WithEffectsOffCachedHitEffectsStillShowAndTeardownStillLeavesItsDestroyEffect) {
  FakeCharacter* character = Character();
  character->hitEffect = hit;
  EffectControl* first = EffectControl::CreateHitEffect(nullptr, {}, Quaternion::identity(), character);
  ASSERT_NE(first, nullptr);
  // Made while effects are still on, so that its teardown can be tried after the switch has gone
  // off.
  EffectControl* falling = Make(leaves);
  Frames(1);
  EffectControl::DestoryEffect(first);
  // Enough frames to pass the 0.2 s teardown wait; the cache entry asserted next exists only after
  // it.
  Frames(8);
  ASSERT_THAT(character->damage->hits, ::testing::SizeIs(1));

  EffectsOn(false);
  // Comes out of the cache, which is read before the switch is asked. The following request finds
  // the cache empty, has to create, and is refused.
  EffectControl* again = EffectControl::CreateHitEffect(nullptr, {4, 0, 0}, Quaternion::identity(), character);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_EQ(EffectControl::CreateHitEffect(nullptr, {}, Quaternion::identity(), character), nullptr)
      << "the cache is empty and nothing new is made";

  EffectControl::DestoryEffect(falling);
  Frames(1);
  EXPECT_THAT(Names(LiveEffects()), ::testing::Contains("FX_Puff"));
}

TEST_F(EffectControlTest, ACopyIsPlacedRelativeToItsParentAndRunsItsStartDutiesInItsFirstFrame) {
  FakeBattle battle;
  EffectServices::Current().BattleStage = [&battle]() -> IBattleStageControl* { return &battle; };
  std::vector<engine::GameObject*> played;
  EffectServices::Current().PlaySound = [&](const std::shared_ptr<engine::AudioClip>& clip, engine::GameObject* at) {
    EXPECT_EQ(clip, plain->Sound);
    played.push_back(at);
  };
  // The values go on the template, and the shake checks below read them back from the copy's
  // request, so they also show that the copy constructor carries both shake fields.
  plain->CameraShakeSetting = {{0, 1, 0}, 20, 0.5f};
  plain->CameraShakeTime = 0.3f;
  engine::GameObject* parent = engine::GameObject::Create("Parent");
  // The parent is moved and turned so that a local placement of (1, 2, 3) cannot be mistaken for a
  // world one.
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});

  EffectControl* effect = EffectControl::CreateEffectByPrefab(plain, {1, 2, 3}, Quaternion::identity(), parent);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->m_Prefab, plain);
  EXPECT_EQ(effect->transform()->parent(), parent->transform());
  ExpectNear(effect->transform()->localPosition(), {1, 2, 3});
  // Creation alone plays nothing: the sound belongs to the start duties, which run in the first
  // frame.
  EXPECT_TRUE(played.empty());

  Frames(1);
  EXPECT_THAT(played, ::testing::ElementsAre(effect->gameObject()));
  const float started = engine::Time::time();
  // Eight frames must fall short of the 0.3 s delay and three more must pass it. The last check on
  // the time allows one frame of lateness, because a wait can end only on a frame.
  Frames(8);
  EXPECT_TRUE(battle.shakes.empty()) << "the shake waits its delay";
  Frames(3);
  ASSERT_THAT(battle.shakes, ::testing::SizeIs(1));
  EXPECT_EQ(battle.shakes[0].vector, (Vector3{0, 1, 0}));
  EXPECT_EQ(battle.shakes[0].frequency, 20);
  EXPECT_EQ(battle.shakes[0].period, 0.5f);
  EXPECT_NEAR(battle.shakes[0].at - started, 0.3f, kFrame + 1e-4f);

  // No battle camera, no shake.
  battle.camera = false;
  Make(plain);
  // Longer than the eleven frames that were enough for the first shake, so the count staying at
  // one means that none was started.
  Frames(15);
  EXPECT_THAT(battle.shakes, ::testing::SizeIs(1));
}

TEST_F(EffectControlTest, ALifeTimeTearsTheEffectDownInGameTime) {
  plain->LiveTime = 0.5f;
  // Held by handle because the effect is destroyed during the test; the handle then tests false
  // where a pointer would dangle.
  engine::Ref<EffectControl> effect = Make(plain);
  // The life timer starts with the first frame, so this has to come before the clock is stopped.
  Frames(1);
  engine::Time::SetTimeScale(0);
  Frames(60);
  EXPECT_TRUE(effect) << "paused with the game";
  engine::Time::SetTimeScale(1);
  // The half second is bracketed: after thirteen more frames the effect is untouched, after
  // sixteen it is torn down but still there. Eight further frames cover the 0.2 s wait and end in
  // its destruction.
  Frames(13);
  ASSERT_TRUE(effect);
  EXPECT_FALSE(effect->IsWaitForDestory);
  Frames(3);
  ASSERT_TRUE(effect);
  EXPECT_TRUE(effect->IsWaitForDestory);
  Frames(8);
  EXPECT_FALSE(effect) << "destroyed 0.2 s after its life ran out";

  // Without a life time or an owner an effect stays.
  plain->LiveTime = 0;
  engine::Ref<EffectControl> lasting = Make(plain);
  Frames(90);
  EXPECT_TRUE(lasting);
}

TEST_F(EffectControlTest, TeardownHandsTheEffectToItsOwnerAfterAFifthOfASecondOfGameTime) {
  FakeCharacter* character = Character();
  auto* missile = engine::GameObject::Create("Missile")->AddComponent<FakeMissile>();
  // The combined case fixes the order in which teardown asks the owners: with both set, the
  // missile gets the effect and the character's cache stays empty.
  enum class Owner { Explosion, HitCharacter, ExplosionAndHitCharacter, Collect, None };
  for (Owner owner : {Owner::Explosion, Owner::HitCharacter, Owner::ExplosionAndHitCharacter, Owner::Collect,
                      Owner::None}) {
    SCOPED_TRACE(static_cast<int>(owner));
    missile->explosions.clear();
    character->damage->hits.clear();
    engine::Ref<EffectControl> effect = Make(plain);
    if (owner == Owner::Explosion || owner == Owner::ExplosionAndHitCharacter) effect->SetExplosionCache(missile);
    // Sets the owner field directly, which is all that teardown looks at. The plain template has
    // no self-destruct, so SetCache would have nothing to do.
    if (owner == Owner::HitCharacter || owner == Owner::ExplosionAndHitCharacter)
      effect->m_HitOwnerCharacter = character->damage.get();
    if (owner == Owner::Collect) effect->m_CollectOwnerCharacter = character->damage.get();
    Frames(1);

    EffectControl::DestoryEffect(effect.get());
    // Thirty frames at time scale zero must not use up any of the wait. After that, five frames
    // are too few and seven are enough.
    engine::Time::SetTimeScale(0);
    Frames(30);
    engine::Time::SetTimeScale(1);
    Frames(5);
    ASSERT_TRUE(effect);
    EXPECT_TRUE(effect->gameObject()->activeSelf());
    EXPECT_TRUE(missile->explosions.empty() && character->damage->hits.empty()) << "not before 0.2 s";
    Frames(2);

    const bool toMissile = owner == Owner::Explosion || owner == Owner::ExplosionAndHitCharacter;
    EXPECT_EQ(missile->explosions.size(), toMissile ? 1u : 0u);
    EXPECT_EQ(character->damage->hits.size(), owner == Owner::HitCharacter ? 1u : 0u);
    // Only the effect without an owner is destroyed. The collect-skill case leaves both caches
    // empty and yet survives, hidden.
    if (owner == Owner::None) {
      EXPECT_FALSE(effect);
    } else {
      ASSERT_TRUE(effect);
      EXPECT_FALSE(effect->gameObject()->activeSelf()) << "hidden until its owner takes it again";
    }
  }
}

TEST_F(EffectControlTest, ATeardownCountsOncePerUse) {
  FakeCharacter* character = Character();
  character->hitEffect = hit;
  hit->GetComponent<engine::TimedSelfDestruct>()->lifeTime = 1.0f;
  EffectControl* effect = EffectControl::CreateHitEffect(nullptr, {}, Quaternion::identity(), character);
  ASSERT_NE(effect, nullptr);
  Frames(1);

  // Torn down early, and again while it waits and once it is cached.
  EffectControl::DestoryEffect(effect);
  Frames(3);
  EffectControl::DestoryEffect(effect);
  Frames(5);
  EffectControl::DestoryEffect(effect);
  Frames(5);
  EXPECT_THAT(character->damage->hits, ::testing::SizeIs(1));

  // Back in use before its first life ran out: that timer leaves the new use
  // alone, whose own timer ends it a full life time after it began.
  ASSERT_EQ(EffectControl::CreateHitEffect(nullptr, {}, Quaternion::identity(), character), effect);
  // The first life began fourteen frames before this moment, so its timer runs out while the
  // second use is still young. If it counted, the loop below would see the effect hidden too
  // early.
  const float reused = engine::Time::time();
  EXPECT_TRUE(character->damage->hits.empty());
  // The new use ends 1.0 s of life plus 0.2 s of waiting after this restart, so at 1.1 s the
  // effect must still be active. The six frames after the loop pass the 1.2 s mark.
  while (engine::Time::time() < reused + 1.1f) {
    Frames(1);
    ASSERT_TRUE(effect->gameObject()->activeSelf()) << "at " << engine::Time::time() - reused;
  }
  Frames(6);
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  EXPECT_THAT(character->damage->hits, ::testing::ElementsAre(effect));
}

TEST_F(EffectControlTest, HitEffectsAreTheCharactersOwnScaledCopiesTakenBackFromItsCache) {
  FakeCharacter* character = Character();
  character->hitEffect = hit;
  // The scales differ so that the result names its source: 2 times the model scale of 1.5 is 3,
  // while the particle scale would give 6.
  character->modelScale = 1.5f;
  character->particleScale = 3;

  EffectControl* effect = EffectControl::CreateHitEffect(plain, {1, 0, 0}, Quaternion::identity(), character);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->m_Prefab, hit) << "the character's own template, not the one passed";
  EXPECT_EQ(effect->m_HitOwnerCharacter, character->damage.get());
  ExpectNear(effect->transform()->localScale(), {3, 3, 3});
  EXPECT_FALSE(effect->GetComponent<engine::TimedSelfDestruct>()->enabled()) << "the cache owns its end";
  EXPECT_EQ(effect->LiveTime, 1.0f);

  // A cached copy whose object went since is passed over.
  Frames(1);
  EffectControl::DestoryEffect(effect);
  Frames(8);
  EffectControl* gone = Make(hit);
  // Placed behind the good entry, and the cache is read from the back, so the search meets the
  // destroyed one first and has to go on to reach the effect.
  character->damage->hits.emplace_back(gone);
  engine::Destroy(gone->gameObject());
  Frames(1);

  EffectControl* again = EffectControl::CreateHitEffect(nullptr, {0, 0, 5}, Quaternion::identity(), character);
  EXPECT_EQ(again, effect);
  EXPECT_TRUE(character->damage->hits.empty());
  EXPECT_TRUE(effect->gameObject()->activeSelf());
  ExpectNear(effect->transform()->position(), {0, 0, 5});
  // Teardown put the size back to 2, so finding 3 again shows that a reused effect is scaled anew.
  ExpectNear(effect->transform()->localScale(), {3, 3, 3});

  // Without a template, nothing.
  character->hitEffect = nullptr;
  // The cache is empty after the reuse above, so the request has to create, and a null template
  // gives none.
  EXPECT_EQ(EffectControl::CreateHitEffect(nullptr, {}, Quaternion::identity(), character), nullptr);
}

TEST_F(EffectControlTest, ScaleParticleAlwaysScalesFromTheDefaultScale) {
  struct Case {
    bool byModel, byEffect;
    float expected;
  };
  // With neither flag the size stays at 2. The model scale gives 3, the effect scale gives 8, and
  // with both flags the effect scale wins, again with 8.
  for (const Case& c : {Case{false, false, 2}, Case{true, false, 2 * 1.5f}, Case{false, true, 2 * 4.0f},
                        Case{true, true, 2 * 4.0f}}) {
    SCOPED_TRACE(::testing::Message() << c.byModel << c.byEffect);
    EffectControl* effect = Make(hit);
    effect->IsScaleByModel = c.byModel;
    effect->IsFollowByEffectScale = c.byEffect;
    effect->ScaleParticle(4, 1.5f);
    // The second call would show a scale that builds on itself: 4.5 instead of 3, or 32 instead of
    // 8.
    effect->ScaleParticle(4, 1.5f);
    ExpectNear(effect->transform()->localScale(), {c.expected, c.expected, c.expected});
  }
}

TEST_F(EffectControlTest, ACollectSkillEffectIsMadeOnceUnderItsCharacterAndRestartedAfterwards) {
  FakeCharacter* character = Character();
  character->transform()->SetPosition({3, 0, 0});
  int called = 0;
  auto callback = [&](engine::GameObject* go) {
    EXPECT_EQ(go, nullptr);
    ++called;
  };

  EffectControl::CreateCollectSkillEffect("FX_Plain", character, callback);
  // The template may load over several frames, and the map entry is the sign that the effect is
  // made, since the callback stays silent for a name that is not empty.
  ASSERT_TRUE(Until([&] { return character->damage->collect.contains("FX_Plain"); }));
  EffectControl* effect = character->damage->collect["FX_Plain"].get();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform()->parent(), character->transform());
  ExpectNear(effect->transform()->position(), {3, 0, 0});
  EXPECT_EQ(effect->m_CollectOwnerCharacter, character->damage.get());
  Frames(1);

  EffectControl::DestoryEffect(effect);
  Frames(8);
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  auto* spark = effect->transform()->Find("Spark")->gameObject()->GetComponent<engine::ParticleSystem>();
  EffectControl::CreateCollectSkillEffect("FX_Plain", character, callback);
  EXPECT_TRUE(effect->gameObject()->activeSelf());
  // Checked without stepping a frame, because the restart happens within the call. Spark does not
  // play by itself, so this is the work of RestartChild.
  EXPECT_TRUE(spark->isPlaying());
  Frames(5);
  EXPECT_THAT(LiveEffects(), ::testing::ElementsAre(effect)) << "no second copy";
  // Neither the creation nor the restart has called back; the empty name below is what does.
  EXPECT_EQ(called, 0);

  EffectControl::CreateCollectSkillEffect("", character, callback);
  EXPECT_EQ(called, 1);
}

TEST_F(EffectControlTest, ACollectSkillEffectRestartedWhileItWaitsIsNotHiddenByThatWait) {
  FakeCharacter* character = Character();
  EffectControl::CreateCollectSkillEffect("FX_Plain", character, nullptr);
  ASSERT_TRUE(Until([&] { return character->damage->collect.contains("FX_Plain"); }));
  EffectControl* effect = character->damage->collect["FX_Plain"].get();
  Frames(1);
  EffectControl::DestoryEffect(effect);
  // Two frames lie inside the teardown wait, so the restart meets an effect that is torn down but
  // still visible. It moves to a new use, and the old wait, which ends within the next ten frames,
  // no longer matches.
  Frames(2);
  EffectControl::CreateCollectSkillEffect("FX_Plain", character, nullptr);
  Frames(10);
  EXPECT_TRUE(effect->gameObject()->activeSelf());
}

TEST_F(EffectControlTest, BoneBindingFindsTheFirstActiveBoneUnderTheParent) {
  // Hero > Body > [Hand (inactive), Arm > Hand]
  FakeCharacter* character = Character();
  character->bloodUIHeight = 2;
  auto child = [](engine::GameObject* parent, const char* name, Vector3 at) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    return go;
  };
  engine::GameObject* body = child(character->gameObject(), "Body", {0, 1, 0});
  // Comes first in the search order but is inactive. Its odd position would show in the result if
  // the effect were placed there.
  child(body, "Hand", {9, 9, 9})->SetActive(false);
  engine::GameObject* hand = child(child(body, "Arm", {1, 0, 0}), "Hand", {0, 0, 1});

  struct Case {
    const char* bone;
    bool hpBar;
    engine::Transform* parent;
    Vector3 local;
  };
  // The first case binds to the active Hand under Arm. The second has no bone name and sits at
  // 0.75 times the height of 2, which is 1.5. The third names a bone that does not exist and keeps
  // its placement of 0.5, although the HP-bar flag is set.
  for (const Case& c : {Case{"Hand", false, hand->transform(), {0, 0, 0}},
                        Case{"", true, character->transform(), {0, 1.5f, 0}},
                        Case{"Tail", true, character->transform(), {0.5f, 0, 0}}}) {
    SCOPED_TRACE(c.bone);
    plain->BindBoneName = c.bone;
    plain->BindHPBarHeight = c.hpBar;
    EffectControl* effect = EffectControl::CreateEffectByPrefab(plain, {0.5f, 0, 0}, Quaternion::Euler(0, 30, 0),
                                                                character->gameObject());
    Frames(1);
    EXPECT_EQ(effect->transform()->parent(), c.parent);
    ExpectNear(effect->transform()->localPosition(), c.local);
    if (c.parent == hand->transform()) {
      EXPECT_EQ(effect->transform()->localRotation(), Quaternion::identity());
    }
  }
}

TEST_F(EffectControlTest, CreateOnBonePlacesTheEffectAtTheBoneWithTheShiftInTheParentsSpace) {
  engine::GameObject* parent = engine::GameObject::Create("Hero");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  // Scaling the parent separates local from world distances: a shift of 1 in the parent's space
  // covers 2 in the world, hence the (0, 0, 2) in the position check.
  parent->transform()->SetLocalScale({2, 2, 2});
  engine::GameObject* bone = engine::GameObject::Create("Muzzle");
  bone->transform()->SetParent(parent->transform(), false);
  bone->transform()->SetLocalPosition({0, 1, 0});
  bone->transform()->SetLocalEulerAngles({0, 0, 45});

  plain->CreateOnBoneName = "Muzzle";
  plain->ShiftPosition = {0, 0, 1};
  plain->IsRefrenceBoneRotation = true;
  plain->RefrenceBoneRotation = {90, 0, 0};
  EffectControl* effect = EffectControl::CreateEffectByPrefab(plain, {}, Quaternion::identity(), parent);
  Frames(1);

  EXPECT_EQ(effect->transform()->parent(), parent->transform()) << "placed at the bone, not attached to it";
  // The bone's local (0, 1, 0) plus the shift (0, 0, 1).
  ExpectNear(effect->transform()->localPosition(), {0, 1, 1});
  ExpectNear(effect->transform()->position(),
             bone->transform()->position() + parent->transform()->TransformDirection({0, 0, 2}));
  const Quaternion expected = bone->transform()->rotation() * Quaternion::Euler(90, 0, 0);
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(Quaternion::Dot(effect->transform()->rotation(), expected)), 1.0f, 1e-4f);
}

TEST_F(EffectControlTest, AnEffectAtATargetIsShiftedAndStaysBehindUnlessBound) {
  engine::GameObject* target = engine::GameObject::Create("Target");
  target->transform()->SetPosition({5, 0, 0});
  target->transform()->SetEulerAngles({0, 90, 0});
  plain->ShiftPosition = {0, 0, 1};

  engine::GameObject* left = EffectControl::ProcessEffectByPrefab(plain, target, false);
  engine::GameObject* bound = EffectControl::ProcessEffectByPrefab(plain, target, true);
  ASSERT_TRUE(left && bound);
  // The shift follows the target's rotation, because it is added while the effect is still a child
  // of the target, even for the one that is detached afterwards.
  const Vector3 shifted = Vector3{5, 0, 0} + target->transform()->TransformDirection({0, 0, 1});
  ExpectNear(left->transform()->position(), shifted);
  ExpectNear(bound->transform()->position(), shifted);
  EXPECT_EQ(left->transform()->parent(), nullptr);
  EXPECT_EQ(bound->transform()->parent(), target->transform());

  // Moving the target tells the two apart: the bound effect rises with it by 3, while the other
  // stays where it was placed.
  target->transform()->Translate({0, 3, 0});
  ExpectNear(left->transform()->position(), shifted);
  ExpectNear(bound->transform()->position(), shifted + Vector3{0, 3, 0});
  EXPECT_EQ(EffectControl::ProcessEffectByPrefab(plain, nullptr, true), nullptr);

  // By name the object takes the effect's name.
  engine::GameObject* named = nullptr;
  EffectControl::ProcessEffect("FX_Plain", target, true, [&](engine::GameObject* go) { named = go; });
  ASSERT_TRUE(Until([&] { return named != nullptr; }));
  EXPECT_EQ(named->name(), "FX_Plain");
  EXPECT_EQ(named->transform()->parent(), target->transform());
}

TEST_F(EffectControlTest, ByNameEffectsComeFromTheEffectFolderOrTheBattlesTemplateCache) {
  engine::testing::LogCapture log;
  EffectControl* made = nullptr;
  bool answered = false;
  EffectControl::CreateEffect("FX_Plain", {1, 2, 3}, Quaternion::identity(), [&](EffectControl* e) {
    made = e;
    answered = true;
  });
  ASSERT_TRUE(Until([&] { return answered; }));
  ASSERT_NE(made, nullptr);
  ExpectNear(made->transform()->position(), {1, 2, 3});

  // Without a callback the template loads, and nothing is made.
  EffectControl::CreateEffect("FX_Puff", {}, Quaternion::identity(), nullptr);
  // Nothing answers a request without a callback, so the loaded template is looked for in the file
  // system's cache. The frames after it give an unwanted copy time to appear.
  ASSERT_TRUE(Until([] { return FileSystem::Instance().GameObjectCacheMap.contains("Effect/FX_Puff"); }));
  Frames(2);
  EXPECT_THAT(Names(LiveEffects()), ::testing::ElementsAre("FX_Plain"));

  // Outside a battle a missing template answers none without a word of its
  // own; in a battle it is reported.
  answered = false;
  EffectControl::CreateEffect("FX_Missing", {}, Quaternion::identity(), [&](EffectControl* e) {
    EXPECT_EQ(e, nullptr);
    answered = true;
  });
  ASSERT_TRUE(Until([&] { return answered; }));
  EXPECT_EQ(log.Count("Effect not found!"), 0);

  MainCanvas();
  FakeBattle battle;
  // From here on CreateEffect finds a battle stage and asks it for templates, which is what the
  // list of asked names records.
  EffectServices::Current().BattleStage = [&battle]() -> IBattleStageControl* { return &battle; };
  answered = false;
  EffectControl::CreateEffect("FX_Missing", {}, Quaternion::identity(), [&](EffectControl* e) {
    EXPECT_EQ(e, nullptr);
    answered = true;
  });
  ASSERT_TRUE(Until([&] { return answered; }));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "Effect not found! FX_Missing"), 1);

  made = nullptr;
  EffectControl::CreateEffect("FX_Plain", {}, Quaternion::identity(), [&](EffectControl* e) { made = e; });
  ASSERT_TRUE(Until([&] { return made != nullptr; }));
  EXPECT_THAT(battle.asked, ::testing::ElementsAre("Effect/FX_Missing", "Effect/FX_Plain"));
  EXPECT_TRUE(PrefabCacheControl::Instance()->EffectPrefabMap.contains("FX_Plain"));
}

TEST_F(EffectControlTest, RestartAndStopReachEveryAnimatedPartUnderTheEffect) {
  EffectControl* effect = Make(plain);
  Frames(1);
  engine::GameObject* root = effect->gameObject();
  engine::GameObject* blade = engine::GameObject::Create("Blade");
  // Added before the first call that gathers the parts. After StopAudio below it would be missing
  // from the kept lists, and neither restart nor stop would reach the trail.
  blade->transform()->SetParent(root->transform());
  auto* trail = blade->AddComponent<XMotionTrail>();
  auto* spark = root->transform()->Find("Spark")->gameObject()->GetComponent<engine::ParticleSystem>();
  auto* ring = root->transform()->Find("Ring")->gameObject()->GetComponent<engine::CurveAnimation>();
  auto* swing = root->transform()->Find("Swing")->gameObject()->GetComponent<engine::Animation>();
  auto* voice = root->transform()->Find("Voice")->gameObject()->GetComponent<engine::AudioSource>();
  // The parts are gathered once, inactive ones included.
  effect->StopAudio();
  EXPECT_TRUE(voice->mute);
  // Ring was inactive when the parts were gathered. It runs for a few frames so that a time of
  // zero after the restart means something.
  ring->gameObject()->SetActive(true);
  Frames(3);
  ASSERT_GT(ring->time(), 0.0f);

  effect->RestartChild();
  EXPECT_TRUE(spark->isPlaying());
  EXPECT_EQ(ring->time(), 0.0f);
  EXPECT_FALSE(ring->isPaused());
  EXPECT_TRUE(swing->isPlaying());
  EXPECT_TRUE(voice->isPlaying());
  EXPECT_FALSE(voice->mute);
  EXPECT_TRUE(trail->m_turnOn);

  effect->StopChild();
  EXPECT_FALSE(trail->m_turnOn) << "a stopped effect records no more trail";
  EXPECT_TRUE(spark->isStopped());
  EXPECT_TRUE(ring->isPaused());
  EXPECT_FALSE(swing->isPlaying());
  EXPECT_TRUE(voice->isPlaying()) << "audio is left alone";

  effect->StopAudio();
  EXPECT_TRUE(voice->mute);

  // Only missile and hit effects stop their parts at teardown.
  effect->RestartChild();
  EffectControl::DestoryEffect(effect);
  // This effect has no owner, so the teardown leaves its parts playing. The next one differs in
  // having m_OwnerMissile set, which is enough to stop them.
  EXPECT_TRUE(spark->isPlaying());
  EffectControl* owned = Make(plain);
  owned->m_OwnerMissile = engine::GameObject::Create("Missile")->AddComponent<FakeMissile>();
  Frames(1);
  owned->RestartChild();
  EffectControl::DestoryEffect(owned);
  EXPECT_TRUE(owned->transform()->Find("Spark")->gameObject()->GetComponent<engine::ParticleSystem>()->isStopped());
}

}  // namespace
