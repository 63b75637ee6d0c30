// The physics of a crowded battle: 1,000 sphere triggers (missiles) flying
// across a floor of 200 capsule characters. One iteration of the step
// benchmark moves every missile by one fixed step's flight and runs one
// physics step (sync, pairs, trigger calls to a listener on each missile);
// the move benchmark moves every character once through its controller.

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

using engine::Vector3;

constexpr int kMissiles = 1000;
constexpr int kCharacters = 200;
constexpr float kArena = 60.0f;  // square, centred on the origin
constexpr float kStep = 0.02f;
constexpr int kPlayer = 11, kEnemy = 9, kPlayerMissile = 10, kEnemyMissile = 12, kFloor = 18;

class StayCounter : public engine::Behaviour {
 public:
  long stays = 0;

 protected:
  void OnTriggerStay(engine::Collider*) override { ++stays; }
};

struct Missile {
  engine::Transform* transform;
  Vector3 velocity;
};

struct Battle {
  // `missilesMeet`: whether missiles pair with missiles too (the battle's own
  // matrix keeps them apart).
  explicit Battle(bool missilesMeet) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-kArena / 2, kArena / 2);
    std::uniform_real_distribution<float> turn(0.0f, 2.0f * engine::Mathf::PI);
    if (!missilesMeet)
      for (int a : {kPlayerMissile, kEnemyMissile})
        for (int b : {kPlayerMissile, kEnemyMissile}) engine::Physics::IgnoreLayerCollision(a, b);
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->set_layer(kFloor);
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->size = {kArena + 10, 1, kArena + 10};
    for (int i = 0; i < kCharacters; ++i) {
      engine::GameObject* go = engine::GameObject::Create("Character");
      go->set_layer(i % 2 ? kPlayer : kEnemy);
      go->transform()->SetPosition({across(random), 0.01f, across(random)});
      auto* controller = go->AddComponent<engine::CharacterController>();
      controller->center = {0, 1, 0};
      characters.push_back(controller);
    }
    for (int i = 0; i < kMissiles; ++i) {
      engine::GameObject* go = engine::GameObject::Create("Missile");
      go->set_layer(i % 2 ? kPlayerMissile : kEnemyMissile);
      go->transform()->SetPosition({across(random), 1, across(random)});
      auto* sphere = go->AddComponent<engine::SphereCollider>();
      sphere->isTrigger = true;
      sphere->radius = 0.6f;
      counters.push_back(go->AddComponent<StayCounter>());
      const float heading = turn(random);
      missiles.push_back({go->transform(), Vector3{std::cos(heading), 0, std::sin(heading)} * 12.0f});
    }
  }

  // One fixed step of flight, wrapping round the arena's edges.
  void Fly() {
    for (Missile& m : missiles) {
      Vector3 p = m.transform->localPosition() + m.velocity * kStep;
      if (p.x > kArena / 2) p.x -= kArena;
      if (p.x < -kArena / 2) p.x += kArena;
      if (p.z > kArena / 2) p.z -= kArena;
      if (p.z < -kArena / 2) p.z += kArena;
      m.transform->SetLocalPosition(p);
    }
  }

  engine::Runtime runtime;
  std::vector<engine::CharacterController*> characters;
  std::vector<StayCounter*> counters;
  std::vector<Missile> missiles;
};

void PhysicsStep(benchmark::State& state) {
  Battle battle(state.range(0) != 0);
  engine::PhysicsWorld& world = battle.runtime.physics();
  world.Step();
  double pairs = 0;
  for (auto _ : state) {
    battle.Fly();
    world.Step();
    pairs += static_cast<double>(world.PairCount());
  }
  long stays = 0;
  for (StayCounter* c : battle.counters) stays += c->stays;
  benchmark::DoNotOptimize(stays);
  state.counters["contacts/step"] = benchmark::Counter(pairs, benchmark::Counter::kAvgIterations);
  state.counters["contacts/s"] = benchmark::Counter(pairs, benchmark::Counter::kIsRate);
}
BENCHMARK(PhysicsStep)->ArgName("missilesMeet")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void CharacterMoves(benchmark::State& state) {
  Battle battle(false);
  battle.runtime.physics().Step();
  int frame = 0;
  for (auto _ : state) {
    // Each walks a step of a slow circle, with a little fall into the floor
    // the battle adds, as a frame of the battle does.
    const float heading = static_cast<float>(++frame) * 0.05f;
    for (std::size_t i = 0; i < battle.characters.size(); ++i) {
      const float h = heading + static_cast<float>(i);
      battle.characters[i]->Move(Vector3{std::cos(h), -0.1f, std::sin(h)} * 0.2f);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCharacters);
}
BENCHMARK(CharacterMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
