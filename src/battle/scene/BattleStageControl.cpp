#include "battle/scene/BattleStageControl.h"

#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/GameCameraControl.h"
#include "foundation/effects/PrefabCacheControl.h"

#include <fmt/format.h>

BattleStageControl::BattleStageControl() : StageMissionControl(std::make_shared<::StageMissionControl>()) {}

BattleStageControl::BattleStageControl(const BattleStageControl& other)
    : Behaviour(other),
      StageMissionControl(std::make_shared<::StageMissionControl>()),
      IsBattleCalculate(other.IsBattleCalculate) {}

BattleStageControl* BattleStageControl::Instance() { return s_Instance.get(); }

void BattleStageControl::Awake() {
  s_Instance = this;
  // A new battle starts without the last one's AI flags and cooldowns.
  FSMAIControl::ClearStaticData();
}

void BattleStageControl::OnDestroy() {
  if (s_Instance.get() == this) s_Instance.reset();
}

void BattleStageControl::AddCharacter(CharacterControl* inCharacter) {
  if (!inCharacter || !inCharacter->gameObject()) return;
  const std::string name = inCharacter->gameObject()->name();
  auto at = [this](const std::string& key) -> CharacterControl* {
    auto it = CharacterMap.find(key);
    return it == CharacterMap.end() ? nullptr : it->second.get();
  };
  if (at(name) == inCharacter) return;
  // An entry whose combatant is gone frees its name.
  std::string key = name;
  for (int suffix = 1; CharacterMap.contains(key) && at(key); ++suffix) key = fmt::format("{}{}", name, suffix);
  CharacterMap[key] = inCharacter;
  inCharacter->gameObject()->set_name(key);
}

int BattleStageControl::GetLayerByCamp(CampEnum inCamp) {
  return inCamp == CampEnum::PLAYER_CAMP ? PlayerLayer : EnemyLayer;
}

int BattleStageControl::GetMissileLayerByCamp(CampEnum inCamp) {
  return inCamp == CampEnum::PLAYER_CAMP ? MissileLayer : EnemyMissileLayer;
}

bool BattleStageControl::IsAllPlayerDead() const {
  const CharacterControl* main = MainPlayerControl.get();
  const CharacterControl* helper = HelperControl.get();
  return main && main->IsDead() && (!helper || helper->IsDead());
}

void BattleStageControl::GetMissilePrefab(const std::string& inPath, const std::string& inName,
                                          std::function<void(IMissileControl*)> inCallback) {
  PrefabCacheControl* cache = inName.empty() ? nullptr : PrefabCacheControl::Instance();
  if (!cache) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  cache->GetMissilePrefab(inPath, inName, std::move(inCallback));
}

void BattleStageControl::GetEffectPrefab(const std::string& inResourcesPath, const std::string& inName,
                                         std::function<void(EffectControl*)> inCallback) {
  PrefabCacheControl* cache = inName.empty() ? nullptr : PrefabCacheControl::Instance();
  if (!cache) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  cache->GetEffectPrefab(inResourcesPath, inName, std::move(inCallback));
}

bool BattleStageControl::HasGameCamera() const { return static_cast<bool>(GameCameraControl); }

void BattleStageControl::StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod) {
  if (::GameCameraControl* camera = GameCameraControl.get())
    camera->StartShake(inShakeVector, inShakeFrequency, inShakePeriod);
}
