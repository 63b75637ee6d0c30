#pragma once

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/effects/EffectServices.h"
#include "foundation/effects/IBattleStageControl.h"
#include "foundation/effects/ICharacterControl.h"
#include "foundation/effects/IMissileControl.h"
#include "foundation/effects/PrefabCacheControl.h"
#include "foundation/ui/testing/UIFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace effects_testing {

// The battle's classes as the effects see them.
class FakeDamage : public engine::Behaviour, public ICharacterDamageControl {
 public:
  std::vector<engine::Ref<EffectControl>> hits;
  std::map<std::string, engine::Ref<EffectControl>> collect;
  std::vector<engine::Ref<EffectControl>>& GetCacheHitEffects() override { return hits; }
  std::map<std::string, engine::Ref<EffectControl>>& GetCacheCollectSkillEffectMap() override { return collect; }
};

class FakeCharacter : public engine::Behaviour, public ICharacterControl {
 public:
  engine::Ref<EffectControl> hitEffect;
  float modelScale = 1;
  float particleScale = 1;
  float bloodUIHeight = 2;
  engine::Ref<FakeDamage> damage;
  EffectControl* GetHitEffect() const override { return hitEffect.get(); }
  float GetModelScale() const override { return modelScale; }
  float GetParticleScale() const override { return particleScale; }
  float GetBloodUIHeight() const override { return bloodUIHeight; }
  ICharacterDamageControl* GetCharacterDamageControl() const override { return damage.get(); }
};

class FakeMissile : public engine::Behaviour, public IMissileControl {
 public:
  static constexpr std::string_view kTypeName = "MissileControl";
  std::vector<engine::Ref<EffectControl>> explosions;
  std::vector<engine::Ref<EffectControl>>& GetCacheExplosionEffects() override { return explosions; }
};

// A battle scene root that answers templates from the scene's template cache
// and records its camera shakes.
class FakeBattle : public IBattleStageControl {
 public:
  struct Shake {
    engine::Vector3 vector;
    float frequency;
    float period;
    float at;
  };
  bool camera = true;
  std::vector<Shake> shakes;
  std::vector<std::string> asked;

  void GetEffectPrefab(const std::string& folder, const std::string& name,
                       std::function<void(EffectControl*)> callback) override {
    asked.push_back(folder + "/" + name);
    PrefabCacheControl* cache = PrefabCacheControl::Instance();
    if (!cache) return callback(nullptr);
    cache->GetEffectPrefab(folder, name, std::move(callback));
  }
  bool HasGameCamera() const override { return camera; }
  void StartShake(engine::Vector3 vector, float frequency, float period) override {
    shakes.push_back({vector, frequency, period, engine::Time::time()});
  }
};

// A UI test with the effect components known to templates and the effect
// hooks and the template cache back to a first start.
class EffectTest : public ui_testing::UITest {
 protected:
  void SetUp() override {
    UITest::SetUp();
    EffectServices::Reset();
    PrefabCacheControl::ResetForTests();
    EffectControl::RegisterComponents();
    engine::ComponentRegistry::Register<FakeMissile>();
  }

  void TearDown() override {
    EffectServices::Reset();
    PrefabCacheControl::ResetForTests();
    UITest::TearDown();
  }

  // Writes "<path>.prefab" and reads it as a template.
  EffectControl* Template(const std::string& path, const std::string& json) {
    WriteContent(path + ".prefab", json);
    engine::GameObject* go = engine::Resources::LoadTemplate(path);
    return go ? go->GetComponent<EffectControl>() : nullptr;
  }

  void EffectsOn(bool on) {
    EffectServices::Current().IsShowEffect = [on] { return on; };
  }

  // A character object with its damage part.
  FakeCharacter* Character(const std::string& name = "Hero") {
    engine::GameObject* go = engine::GameObject::Create(name);
    auto* character = go->AddComponent<FakeCharacter>();
    character->damage = go->AddComponent<FakeDamage>();
    return character;
  }

  // Copies of the game's content folders into this test's content.
  void CopyShippedContent(std::initializer_list<const char*> folders) {
    for (const char* folder : folders)
      std::filesystem::copy(std::filesystem::path(GAME_SOURCE_DIR) / "content" / folder, root_ / "content" / folder,
                            std::filesystem::copy_options::recursive);
  }

  // Live effects in the scene, those on their way out left out.
  static std::vector<EffectControl*> LiveEffects() {
    std::vector<EffectControl*> out;
    for (EffectControl* e : engine::GameObject::FindObjectsOfType<EffectControl>(true))
      if (!e->gameObject()->IsDestroying()) out.push_back(e);
    return out;
  }
};

}  // namespace effects_testing
