/*
 * Drives breakables through a simulated battle: the fixture lines them up along the x axis, hits
 * them with bare trigger spheres and steps frames, and the tests read back Blood, positions, the
 * animator and the statistics' BreakList. A breakable is configured before the first Frames call,
 * because its set-up runs in that frame and reads the fields. A hit needs a sphere that newly
 * enters the volume, so spheres are created, given a few frames and destroyed again. Contacts
 * count while the battle has a main player, which SetUp therefore assigns.
 */
#include "battle/scene/BreakObjectControl.h"

#include "app/GameControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/characters/testing/CombatantFixture.h"
#include "battle/hud/BattleHPBarCanvas.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/anim/AnimationEventHandlers.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/testing/VectorExpect.h"
#include "foundation/effects/EffectControl.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using namespace combatant_testing;

// Stands in for the characters' animation-event receiver, which the
// breakable adds by its registered name.
class EventReceiverStandIn : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AnimationEventUtility";
};

// Records the breakables it is asked to draw a bar for.
class RecordingBars : public BattleHPBarCanvas {
 public:
  // Returns null because the test looks at the request alone; the breakable has to cope with
  // getting no bar.
  ObjectBloodControl* CreateBreakBloodUI(BreakObjectControl* inBreakObject, float inShowHeight) override {
    asked.emplace_back(inBreakObject, inShowHeight);
    return nullptr;
  }
  std::vector<std::pair<BreakObjectControl*, float>> asked;
};

// The break animation: "Idle" until the trigger "Break", then "Broken".
constexpr std::string_view kBreakController = R"({
  "parameters": [ { "name": "Break", "type": "Trigger" } ],
  "clips": [ { "name": "idle", "length": 1, "loop": true }, { "name": "break", "length": 1 } ],
  "layers": [ {
    "name": "Base Layer", "defaultState": "Idle",
    "states": [
      { "name": "Idle", "clip": "idle",
        "transitions": [ { "destination": "Broken", "conditions": [ { "parameter": "Break", "mode": "If" } ] } ] },
      { "name": "Broken", "clip": "break" } ] } ]
})";

// A battle with its main player at a distance, and breakables at the origin
// that the tests hit with bare trigger spheres ("missiles") on a layer.
class BreakObjectTest : public CombatantTest {
 protected:
  void SetUp() override {
    CombatantTest::SetUp();
    battle = MakeBattle();
    hero = SetUpCombatant("Hero", "39003");
    // Thirty units away the hero's body stays out of the breakables' volumes, and with no fall
    // acceleration it is not pulled down while frames run.
    hero->transform()->SetPosition({0, 0, -30});
    hero->FallAcceleration = engine::Vector3::zero();
    battle->MainPlayerControl = hero;
    WriteContent("Animator/Break.controller", std::string(kBreakController));
  }

  // Apart from each other, so that only missiles touch them.
  BreakObjectControl* Breakable(const std::string& name, int blood, CampEnum camp) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // The counter spaces the objects 10 units apart on x: the first stands at 0, the second at 10,
    // the third at 20. A missile without a target therefore meets the first one.
    go->transform()->SetPosition({10.0f * static_cast<float>(breakables++), 0, 0});
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    auto* breakable = go->AddComponent<BreakObjectControl>();
    breakable->Blood = blood;
    breakable->CanBreakCamp = camp;
    return breakable;
  }

  // A fresh contact: a new sphere on the layer, at the origin or at a
  // breakable.
  engine::GameObject* Missile(int layer, const BreakObjectControl* at = nullptr) {
    engine::GameObject* go = engine::GameObject::Create("Missile");
    if (at) go->transform()->SetPosition(at->transform()->position());
    go->set_layer(layer);
    go->AddComponent<engine::SphereCollider>()->isTrigger = true;
    missiles.push_back(go);
    return go;
  }
  // One missile of the layer hits each breakable, and leaves again.
  void HitWith(int layer, std::initializer_list<const BreakObjectControl*> targets) {
    for (const BreakObjectControl* target : targets) Missile(layer, target);
    // Three frames let the physics report the contact and the breakable answer it. Clearing
    // afterwards leaves the volume empty, so the next call is a new enter for its targets.
    Frames(3);
    ClearMissiles();
  }
  void ClearMissiles() {
    for (engine::GameObject* go : missiles) engine::Destroy(go);
    missiles.clear();
    Frames(1);
  }

  BattleStageControl* battle = nullptr;
  CharacterControl* hero = nullptr;
  std::vector<engine::GameObject*> missiles;
  int breakables = 0;
};

// Follows one rule per object. The crate ignores the enemy missile and drops 3, 2, 1, 0 under the
// player's. The jar starts at 5, ignores the two bodies and loses a point to each kind of missile,
// ending at 3. The wall starts at 5, loses one each to the player body, the enemy body and the
// enemy missile, ending at 2, and ignores the player's missile.
TEST_F(BreakObjectTest, TheSideRuleDecidesWhichContactsCount) {
  BreakObjectControl* crate = Breakable("Crate", 3, CampEnum::PLAYER_CAMP);
  BreakObjectControl* jar = Breakable("Jar", 5, CampEnum::NONE);
  BreakObjectControl* wall = Breakable("Wall", 5, CampEnum::ENEMY_CAMP);
  Frames(1);
  HitWith(BattleStageControl::EnemyMissileLayer, {crate});
  EXPECT_EQ(crate->Blood, 3) << "enemy missiles never count for PLAYER_CAMP";
  for (int i = 0; i < 3; ++i) HitWith(BattleStageControl::MissileLayer, {crate});
  EXPECT_EQ(crate->Blood, 0);
  EXPECT_TRUE(crate->IsBreaking);

  HitWith(BattleStageControl::PlayerLayer, {jar, wall});
  HitWith(BattleStageControl::EnemyLayer, {jar, wall});
  EXPECT_EQ(jar->Blood, 5) << "NONE: bodies are no missiles";
  EXPECT_EQ(wall->Blood, 3) << "ENEMY_CAMP: any layer but the player's missiles is the other side";
  HitWith(BattleStageControl::EnemyMissileLayer, {jar, wall});
  HitWith(BattleStageControl::MissileLayer, {jar, wall});
  EXPECT_EQ(jar->Blood, 3);
  EXPECT_EQ(wall->Blood, 2);

  battle->MainPlayerControl = nullptr;
  HitWith(BattleStageControl::MissileLayer, {jar});
  EXPECT_EQ(jar->Blood, 3) << "no main player: contacts are ignored";
}

// Both spheres enter together with Blood at 1. Blood must stop at 0 instead of going to -1, and
// BreakList must hold one entry, which shows that the break ran once.
TEST_F(BreakObjectTest, TwoMissilesInOneFrameBreakItOnceAndItGoesFiveSecondsLater) {
  BreakObjectControl* crate = Breakable("Crate", 1, CampEnum::PLAYER_CAMP);
  engine::GameObject* model = engine::GameObject::Create("Model");
  model->transform()->SetParent(crate->transform(), false);
  auto* animator = model->AddComponent<engine::Animator>();
  animator->set_runtimeAnimatorController(engine::RuntimeAnimatorController::Load("Animator/Break"));
  crate->BreakObject = model;
  Frames(1);
  ASSERT_EQ(crate->BreakAnimator.get(), animator) << "found under BreakObject";
  EXPECT_FALSE(animator->enabled()) << "off until the break without a start animation";

  Missile(BattleStageControl::MissileLayer, crate);
  Missile(BattleStageControl::MissileLayer, crate);
  Frames(3);
  EXPECT_EQ(crate->Blood, 0) << "the second is ignored while the first breaks it";
  // Waits on the state rather than a fixed count of frames, since the shake comes before the
  // break; after 60 frames without it the test stops.
  ASSERT_TRUE(Until([&] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Broken"); }, 60));
  EXPECT_TRUE(animator->enabled());
  EXPECT_EQ(battle->StageMissionControl->BreakList, std::vector<std::string>{"Crate"});

  // The two waits bracket the 5 s: about 4.5 s after the break was seen the object still stands,
  // about 5.5 s after it the object is off. The half second on either side absorbs the frames
  // spent waiting for the state.
  Frames(static_cast<int>(4.5f / kFrame));
  EXPECT_TRUE(crate->gameObject()->activeSelf());
  Frames(static_cast<int>(1.0f / kFrame));
  EXPECT_FALSE(crate->gameObject()->activeSelf()) << "switched off 5 s after the break";
}

// Both objects are named Crate, so the plain name could not tell them apart. The level's map files
// the second one as Crate1, and that key, not the object's name, must reach BreakList.
TEST_F(BreakObjectTest, TheStatisticsHearTheRegistryNameOfTheBrokenObject) {
  auto* level = engine::GameObject::Create("LD_Test")->AddComponent<LevelDesignControl>();
  BreakObjectControl* first = Breakable("Crate", 1, CampEnum::PLAYER_CAMP);
  BreakObjectControl* second = Breakable("Crate", 1, CampEnum::PLAYER_CAMP);
  first->transform()->SetParent(level->transform(), true);
  second->transform()->SetParent(level->transform(), true);
  level->InitBreakObjectMap();
  ASSERT_EQ(level->BreakObjectMap.at("Crate1").get(), second);
  Frames(1);
  HitWith(BattleStageControl::MissileLayer, {second});
  Frames(5);
  EXPECT_EQ(battle->StageMissionControl->BreakList, std::vector<std::string>{"Crate1"});
}

TEST_F(BreakObjectTest, AHitThatDoesNotBreakShakesAndStopsTheStartAnimation) {
  BreakObjectControl* crate = Breakable("Crate", 2, CampEnum::PLAYER_CAMP);
  crate->transform()->SetPosition({0, 0, 0});
  engine::GameObject* model = engine::GameObject::Create("Model");
  model->transform()->SetParent(crate->transform(), false);
  auto* animator = model->AddComponent<engine::Animator>();
  crate->BreakObject = model;
  crate->BreakAnimator = animator;
  crate->HaveStartAnimation = true;
  Frames(1);
  EXPECT_TRUE(animator->enabled()) << "a start animation runs";

  Missile(BattleStageControl::MissileLayer);
  // Stops in the first frame that shows the lost point, while the crate is still displaced; a
  // longer fixed wait could miss the shake.
  ASSERT_TRUE(Until([&] { return crate->Blood == 1; }, 10));
  EXPECT_FALSE(crate->IsBreaking) << "still standing: the next hit may count at once";
  const engine::Vector3 offset = crate->transform()->position();
  EXPECT_GT(offset.x, 0.0f) << "shaken";
  EXPECT_FLOAT_EQ(offset.x, offset.z);
  // Ten frames are enough for the shake to finish. The crate must return to its starting point, or
  // repeated hits would make it drift.
  Frames(10);
  engine::testing::ExpectNear(crate->transform()->position(), engine::Vector3::zero(), 1e-5f);
  EXPECT_FALSE(animator->enabled());
  EXPECT_TRUE(battle->StageMissionControl->BreakList.empty());
}

// The crate starts on no breakable layer and must be moved to 21 together with its model. The
// barrier already sits on 23, which is a breakable layer too, and must be left there.
TEST_F(BreakObjectTest, SetUpPutsItOnTheBreakableLayerWithoutShadowsAndAnEventReceiver) {
  // Registered before the breakables start, because the receiver is created by looking up this
  // name.
  engine::ComponentRegistry::Register<EventReceiverStandIn>("AnimationEventUtility");
  BreakObjectControl* crate = Breakable("Crate", 1, CampEnum::NONE);
  engine::GameObject* model = engine::GameObject::Create("Model");
  model->transform()->SetParent(crate->transform(), false);
  auto* mesh = model->AddComponent<engine::MeshRenderer>();
  auto* animator = model->AddComponent<engine::Animator>();
  crate->BreakObject = model;
  BreakObjectControl* barrier = Breakable("Barrier", 1, CampEnum::NONE);
  barrier->gameObject()->set_layer(BreakObjectControl::BreakObjectByEnemyMissileLayer);
  Frames(1);

  EXPECT_EQ(crate->gameObject()->layer(), BreakObjectControl::BreakObjectLayer);
  EXPECT_EQ(model->layer(), BreakObjectControl::BreakObjectLayer);
  EXPECT_EQ(barrier->gameObject()->layer(), BreakObjectControl::BreakObjectByEnemyMissileLayer) << "kept";
  EXPECT_EQ(mesh->shadowCastingMode, engine::ShadowCastingMode::Off);
  EXPECT_FALSE(mesh->receiveShadows);
  EXPECT_EQ(mesh->reflectionProbeUsage, engine::ReflectionProbeUsage::Off);
  EXPECT_EQ(crate->BreakAnimator.get(), animator);
  EXPECT_EQ(model->GetComponents<EventReceiverStandIn>().size(), 1u);
}

// Puts a MissileControl on the sphere. With the crate at the origin and the camera at z = -10, the
// direction toward the camera is (0, 0, -1), and one unit along it gives the expected explosion
// position.
TEST_F(BreakObjectTest, AMissileExplodesTowardTheCameraAndPausesTheMainPlayer) {
  auto* camera = engine::GameObject::Create("Camera")->AddComponent<GameCameraControl>();
  camera->transform()->SetPosition({0, 0, -10});
  battle->GameCameraControl = camera;
  // A template made with CreateAsset is not found by FindObjectsOfType, so the count of 1 further
  // down is the copy alone.
  auto* boom = engine::GameObject::CreateAsset("FX_Boom")->AddComponent<EffectControl>();
  BreakObjectControl* crate = Breakable("Crate", 5, CampEnum::PLAYER_CAMP);
  Frames(1);

  engine::GameObject* go = Missile(BattleStageControl::MissileLayer);
  auto* missile = go->AddComponent<MissileControl>();
  // Disabled so that the missile's own updates do not run; the breakable still reads its fields on
  // contact.
  missile->set_enabled(false);
  missile->ExplosionEffectPrefab = boom;
  // The pause depends on the source being the battle's main player, which the fixture set to this
  // hero.
  missile->m_SourceCharacter = hero;
  Frames(2);
  std::vector<EffectControl*> effects = engine::GameObject::FindObjectsOfType<EffectControl>();
  ASSERT_EQ(effects.size(), 1u);
  // One unit toward the camera: the crate has no renderer to measure.
  engine::testing::ExpectNear(effects[0]->transform()->position(), (engine::Vector3{0, 0, -1}), 1e-5f);
  EXPECT_TRUE(hero->CharacterAnimatorControl()->IsAnimationPause());
  ClearMissiles();

  // A missile without an explosion neither explodes nor pauses.
  hero->CharacterAnimatorControl()->AnimationPauseTime = 0;
  Missile(BattleStageControl::MissileLayer)->AddComponent<MissileControl>()->set_enabled(false);
  Frames(2);
  EXPECT_EQ(engine::GameObject::FindObjectsOfType<EffectControl>().size(), 1u);
  EXPECT_FALSE(hero->CharacterAnimatorControl()->IsAnimationPause());
  // Both missiles took a point, 5 to 3, so one without an explosion still counts as a hit.
  EXPECT_EQ(crate->Blood, 3);
}

TEST_F(BreakObjectTest, TheEffectEventCopiesItsTemplateAtTheObjectWhileEffectsAreOn) {
  BreakObjectControl* crate = Breakable("Crate", 1, CampEnum::NONE);
  crate->transform()->SetPosition({2, 0, 3});
  engine::GameObject* spark = engine::GameObject::CreateAsset("Spark");
  engine::AnimationEvent event;
  event.functionName = "OnEffectLink";
  event.objectReferenceParameter = engine::Ref<engine::GameObject>(spark);

  EXPECT_EQ(engine::AnimationEventHandlers::Send(*crate->gameObject(), event), 1);
  engine::GameObject* copy = nullptr;
  // A match at position 0 means the name starts with Spark, so a suffix on the copy's name does
  // not matter. The template is not in this list, or the last loop could not pass.
  for (engine::GameObject* go : engine::GameObject::AllObjects(true))
    if (go->name().rfind("Spark", 0) == 0) copy = go;
  ASSERT_NE(copy, nullptr);
  engine::testing::ExpectNear(copy->transform()->position(), (engine::Vector3{2, 0, 3}), 1e-5f);

  // Effects go off first, then the earlier copy is destroyed and a frame is run, so that a Spark
  // found below could have come from the second call alone.
  GameControl::Instance()->CustomSetting->SetIsShowEffect(false);
  engine::Destroy(copy);
  Frames(1);
  crate->OnEffectLink(event);
  for (engine::GameObject* go : engine::GameObject::AllObjects(true))
    EXPECT_NE(go->name().rfind("Spark", 0), 0u) << "effects off";
}

}  // namespace

// The three breakables cover the combinations that matter: Barred has the flag and a model, Plain
// has a model without the flag, Bare has the flag without a model. Barred alone may reach the HUD,
// and with its own height.
TEST_F(BreakObjectTest, OnlyABreakableWithABarAndAVisiblePartAsksTheHUDForOne) {
  auto* hud = battle->gameObject()->AddComponent<BattleHUDControl>();
  auto* bars = engine::GameObject::Create("Bars")->AddComponent<RecordingBars>();
  hud->BattleHPBarCanvas = bars;
  battle->BattleHUDControl = hud;
  auto withPart = [](BreakObjectControl* breakable) {
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->transform()->SetParent(breakable->transform(), false);
    breakable->BreakObject = model;
    return breakable;
  };
  BreakObjectControl* barred = withPart(Breakable("Barred", 3, CampEnum::NONE));
  barred->IsHPBar = true;
  barred->HPBarHeight = 2.5f;
  withPart(Breakable("Plain", 3, CampEnum::NONE));
  Breakable("Bare", 3, CampEnum::NONE)->IsHPBar = true;  // no visible part: it only counts hits
  Frames(1);

  ASSERT_EQ(bars->asked.size(), 1u);
  EXPECT_EQ(bars->asked[0].first, barred);
  EXPECT_FLOAT_EQ(bars->asked[0].second, 2.5f);
}
