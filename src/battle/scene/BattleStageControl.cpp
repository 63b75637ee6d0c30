/*
 * Runs the life of a battle's root object, from the moment it becomes the current instance to the
 * scene change that removes it. Awake publishes the instance, Start binds the main camera and
 * launches the start task, and Update follows the level design's final-wave flag. In between,
 * others use the root to register combatants under unique names, reach the level's maps, fetch
 * templates from the cache and steer the camera. OnDestroy stops the combatants' tasks before it
 * empties the registry; OnChangeScene drops the instance at once.
 */
#include "battle/scene/BattleStageControl.h"

#include "app/AppServices.h"
#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/ai/FSMAIControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/hud/AutoFightControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/UserControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"

#include <fmt/format.h>

namespace {

GameControl* ExistingGame() { return GameControl::IsNotInit_ForBot() ? nullptr : GameControl::Instance(); }

// The player's settings, or the defaults without an application object.
const CustomSetting& Settings() {
  // Static because the function returns a reference, which must outlive the call.
  static const CustomSetting defaults;
  GameControl* game = ExistingGame();
  return game && game->CustomSetting ? *game->CustomSetting : defaults;
}

CameraSetting FromBuild(const MiscCameraSetup& inSetup) { return {inSetup.Length, inSetup.Height, inSetup.TargetOffset}; }

}  // namespace

// The member has the same name as its type, so the leading :: is needed to reach the type.
BattleStageControl::BattleStageControl() : StageMissionControl(std::make_shared<::StageMissionControl>()) {}

// Members left out of the list take their defaults from the class: CharacterMap starts empty,
// IsGameStart false and IsDamage true.
BattleStageControl::BattleStageControl(const BattleStageControl& other)
    : Behaviour(other),
      StageMissionControl(std::make_shared<::StageMissionControl>()),
      IsBattleCalculate(other.IsBattleCalculate),
      PrefabCacheControl(other.PrefabCacheControl),
      SceneEffects(other.SceneEffects) {}

BattleStageControl* BattleStageControl::Instance() { return s_Instance.get(); }

void BattleStageControl::Awake() {
  s_Instance = this;
  // A new battle starts without the last one's AI flags and cooldowns.
  FSMAIControl::ClearStaticData();
}

void BattleStageControl::Start() {
  if (engine::Camera* main = engine::Camera::main()) {
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->worldCamera = main;
    if (!GameCameraControl) GameCameraControl = main->gameObject()->GetComponent<::GameCameraControl>();
    // Added only when absent, so a camera that already listens does not get a second listener.
    if (!main->gameObject()->GetComponent<engine::AudioListener>()) main->gameObject()->AddComponent<engine::AudioListener>();
  }
  engine::AudioListener::SetVolume(Settings().AudioVolume());
  StartCoroutine(StartBattle());
}

void BattleStageControl::Update() {
  // Without a level design IsDamage keeps its last value.
  if (const ::LevelDesignControl* level = LevelDesignControl.get()) IsDamage = !level->IsFinalWaveOver;
}

void BattleStageControl::OnDestroy() {
  StopAllCoroutines();
  // The registry's combatants go with the battle; their own components stop
  // first so none of their tasks outlives the scene.
  const NameMap<CharacterControl> characters = CharacterMap;
  // The loop walks a copy, so entries that leave CharacterMap while combatants are taken down do
  // not upset the iteration.
  for (const auto& [name, entry] : characters) {
    CharacterControl* character = entry.get();
    if (!character) continue;
    character->StopAllCoroutines();
    if (character->CharacterSkillControl) character->CharacterSkillControl->StopAllCoroutines();
    if (character->CharacterDamageControl) character->CharacterDamageControl->StopAllCoroutines();
    if (::CharacterAnimatorControl* animator = character->CharacterAnimatorControl()) animator->StopAllCoroutines();
    if (character->CharacterStatusControl) character->CharacterStatusControl->set_enabled(false);
    engine::Destroy(character);
  }
  CharacterMap.clear();
  if (LevelDesignControl) engine::Destroy(LevelDesignControl.get());
  // A newer root may have taken the instance over in its Awake; that entry must stay.
  if (s_Instance.get() == this) s_Instance.reset();
}

bool BattleStageControl::IsBattleGameing() {
  const BattleStageControl* battle = Instance();
  return battle && battle->LevelDesignControl && battle->IsGameStart && !battle->IsEndGame;
}

bool BattleStageControl::IsAutoPlaying() const { return AutoFightControl && AutoFightControl->enabled(); }

CharacterControl* BattleStageControl::NowPlayerControl() const {
  CharacterControl* standBy = HelperControl.get();
  // The stand-by hero counts only while visible; hidden, as after a switch, it gives way to the
  // main player.
  return standBy && standBy->Visible() ? standBy : MainPlayerControl.get();
}

bool BattleStageControl::IsAllPlayerDead() const {
  const CharacterControl* main = MainPlayerControl.get();
  const CharacterControl* helper = HelperControl.get();
  // With no main player the answer is false, so a battle whose hero is not there yet does not
  // count as lost.
  return main && main->IsDead() && (!helper || helper->IsDead());
}

BattleStageControl::NameMap<::WaveControl>& BattleStageControl::WaveMap() {
  if (LevelDesignControl) return LevelDesignControl->WaveMap;
  m_EmptyWaveMap.clear();
  return m_EmptyWaveMap;
}

BattleStageControl::NameMap<BreakObjectControl>& BattleStageControl::BreakObjectMap() {
  if (LevelDesignControl) return LevelDesignControl->BreakObjectMap;
  m_EmptyBreakObjectMap.clear();
  return m_EmptyBreakObjectMap;
}

BattleStageControl::NameMap<TriggerEventControl>& BattleStageControl::TriggerEventControlMap() {
  if (LevelDesignControl) return LevelDesignControl->TriggerEventControlMap;
  m_EmptyTriggerEventControlMap.clear();
  return m_EmptyTriggerEventControlMap;
}

int BattleStageControl::GetLayerByCamp(CampEnum inCamp) {
  return inCamp == CampEnum::PLAYER_CAMP ? PlayerLayer : EnemyLayer;
}

int BattleStageControl::GetMissileLayerByCamp(CampEnum inCamp) {
  return inCamp == CampEnum::PLAYER_CAMP ? MissileLayer : EnemyMissileLayer;
}

CampEnum BattleStageControl::GetCampByMissileLayer(int inLayer) {
  // Any layer but MissileLayer counts as the enemy's, 0 and the layers of bodies included.
  return inLayer == MissileLayer ? CampEnum::PLAYER_CAMP : CampEnum::ENEMY_CAMP;
}

void BattleStageControl::AddCharacter(CharacterControl* inCharacter) {
  if (!inCharacter || !inCharacter->gameObject()) return;
  // Without this check a second call for Wolf1 would find its own name taken and rename it Wolf11.
  if (auto it = CharacterMap.find(inCharacter->gameObject()->name());
      it != CharacterMap.end() && it->second.get() == inCharacter)
    return;
  const std::string key = GetNewCharacterName(inCharacter);
  CharacterMap[key] = inCharacter;
}

std::string BattleStageControl::GetNewCharacterName(CharacterControl* inCharacter) {
  const std::string name = inCharacter->gameObject()->name();
  // A name is held while any entry holds it, even one whose combatant is
  // gone: what watches the name must never see a newcomer under it.
  std::string key = name;
  // With Wolf and Wolf1 held, the loop tries Wolf1 and stops at Wolf2. The suffix goes on the
  // original name each time, so digits do not pile up.
  for (int suffix = 1; CharacterMap.contains(key); ++suffix) key = fmt::format("{}{}", name, suffix);
  inCharacter->gameObject()->set_name(key);
  return key;
}

void BattleStageControl::GetMissilePrefab(const std::string& inPath, const std::string& inName,
                                          std::function<void(IMissileControl*)> inCallback) {
  ::PrefabCacheControl* cache = inName.empty() ? nullptr : ::PrefabCacheControl::Instance();
  // An empty name or a missing cache still answers, with none, so a caller waiting for the
  // callback is not left hanging.
  if (!cache) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  cache->GetMissilePrefab(inPath, inName, std::move(inCallback));
}

void BattleStageControl::GetEffectPrefab(const std::string& inResourcesPath, const std::string& inName,
                                         std::function<void(EffectControl*)> inCallback) {
  ::PrefabCacheControl* cache = inName.empty() ? nullptr : ::PrefabCacheControl::Instance();
  if (!cache) {
    if (inCallback) inCallback(nullptr);
    return;
  }
  cache->GetEffectPrefab(inResourcesPath, inName, std::move(inCallback));
}

void BattleStageControl::SetInitCameraSetting() {
  ::GameCameraControl* camera = GameCameraControl.get();
  if (!camera || IsWaveCameraSetting) return;
  const MiscSetting& build = MiscSetting::Instance();
  // Far comes first and near second: with lengths 12 and 8, a camera value of 0.5 gives 10.
  const CameraSetting setting = CameraSetting::GetBetweenCameraSetting(
      FromBuild(build.CameraSetting), FromBuild(build.CameraSettingNear), Settings().CameraValue());
  camera->SetInitCameraSetting(&setting);
}

void BattleStageControl::SetWaveInitCameraSetting(const CameraSetting& inSetting) {
  ::GameCameraControl* camera = GameCameraControl.get();
  // Zero passes; a negative Length leaves both the camera and the flag as they were.
  if (!camera || inSetting.Length < 0) return;
  IsWaveCameraSetting = true;
  camera->SetInitCameraSetting(&inSetting);
}

bool BattleStageControl::HasGameCamera() const { return static_cast<bool>(GameCameraControl); }

void BattleStageControl::StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod) {
  if (::GameCameraControl* camera = GameCameraControl.get())
    camera->StartShake(inShakeVector, inShakeFrequency, inShakePeriod);
}

void BattleStageControl::CallWave(const std::string& inWaveName) {
  NameMap<::WaveControl>& waves = WaveMap();
  auto it = waves.find(inWaveName);
  ::WaveControl* wave = it == waves.end() ? nullptr : it->second.get();
  // Covers an unknown name as well as an entry whose wave is gone.
  if (!wave) return;
  wave->IsDestoryWave = false;
  wave->BornPositionReference = gameObject();
  if (wave->WaveEnable)
    wave->PrcoessReviveMonster();
  else
    wave->StartWave();
}

void BattleStageControl::OnChangeScene() {
  BattleStageControl* battle = Instance();
  if (!battle) return;
  if (::GameCameraControl* camera = battle->GameCameraControl.get()) camera->set_FocusTarget(nullptr);
  battle->CloseSceneEffect();
  engine::Destroy(battle);
  // Done here as well as in OnDestroy, so Instance gives none as soon as this returns, whenever
  // the destruction runs.
  s_Instance.reset();
}
