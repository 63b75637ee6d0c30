#pragma once

#include "battle/characters/CampEnum.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BreakObjectControl.h"
#include "battle/scene/CameraSetting.h"
#include "battle/scene/WaveControl.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "foundation/effects/IBattleStageControl.h"
#include "foundation/effects/IMissileControl.h"
#include "foundation/effects/PrefabCacheControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class AutoFightControl;
class BattleHUDControl;
class CharacterControl;
class CharacterData;
class GameCameraControl;
class HelpersControl;
class LevelDesignControl;
class TriggerEventControl;
class UserControl;

// The root of a battle scene. It runs the battle's start (loading screen,
// head-up display, level design, main player, camera, level set-up),
// registers every combatant under a unique name, maps camps to physics
// layers, hands out the level's maps and the template cache's missiles and
// effects, preloads the player's missiles and effects, switches the scene's
// decorative effects, and holds the flags of a running, ended and revived
// battle. The player's side (creating heroes, the stand-by hero, the
// stage's buffs, the paid revive) is in BattleStageControl_Player.cpp, the
// start in BattleStageControl_Start.cpp.
//
// One per battle scene, reached through Instance while it lives; none
// outside battle. Main thread only.
class BattleStageControl : public engine::Behaviour, public IBattleStageControl {
 public:
  static constexpr std::string_view kTypeName = "BattleStageControl";
  // The layers of living bodies and of missiles.
  static constexpr int EnemyLayer = 9;
  static constexpr int PlayerLayer = 11;
  static constexpr int MissileLayer = 10;
  static constexpr int EnemyMissileLayer = 12;
  // The name of the player's hero in the registry.
  static constexpr std::string_view MainPlayerName = "MainPlayer";
  // Seconds a paid revive gives back to the clock.
  static constexpr float kReviveSeconds = 30;

  template <class T>
  using NameMap = std::map<std::string, engine::Ref<T>, std::less<>>;

  BattleStageControl();
  // A copy starts a battle of its own: no combatants, fresh statistics.
  BattleStageControl(const BattleStageControl& other);

  // The battle root of the scene, or none.
  static BattleStageControl* Instance();

  engine::Ref<::GameCameraControl> GameCameraControl;
  std::shared_ptr<::StageMissionControl> StageMissionControl;
  engine::Ref<CharacterControl> MainPlayerControl;
  engine::Ref<::AutoFightControl> AutoFightControl;
  // The stand-by hero, or none.
  engine::Ref<CharacterControl> HelperControl;
  // The head-up display this root made; none without its template.
  engine::Ref<::BattleHUDControl> BattleHUDControl;
  // The stage's level design, or none.
  engine::Ref<::LevelDesignControl> LevelDesignControl;
  engine::Ref<::UserControl> UserControl;
  // Seconds of game time from which the battle's time counts.
  float GameStartTime = 0;
  bool IsGameStart = false;
  bool IsEndGame = false;
  // The player skipped a story dialogue in this battle.
  bool IsSkipDrama = false;
  // Damage to the main player still counts; false once the level's final
  // wave is over (kept in step with the level design each frame).
  bool IsDamage = true;
  // The battle statistics switch, set in the scene's template.
  bool IsBattleCalculate = false;
  // The AI helper companions, from the level's start on stages that are
  // not stories; none before.
  engine::Ref<::HelpersControl> HelpersControl;
  // Told after a role switch with the outgoing and the incoming hero.
  std::function<void(CharacterControl* outgoing, CharacterControl* incoming)> ChangeCharacterCallback;
  // Told by a wave when a spawned monster starts its AI.
  std::function<void(CharacterControl*)> MonsterBornCallback;
  // Every combatant of the battle by unique name. Entries are handles: a
  // combatant destroyed since reads as none and readers skip it.
  NameMap<CharacterControl> CharacterMap;
  engine::Ref<::PrefabCacheControl> PrefabCacheControl;
  // The scene's decorative effects; the objects tagged "Fx" unless the
  // scene names them.
  std::vector<engine::Ref<engine::GameObject>> SceneEffects;
  // A wave has set its own camera distance.
  bool IsWaveCameraSetting = false;
  // Holds the preloaded copies during the start, far from the level.
  engine::Ref<engine::GameObject> PreloadPrefab;

  // The battle has started (its first wave) and not ended.
  static bool IsBattleGameing();
  bool IsAutoPlaying() const;
  // The stand-by hero while it is shown, else the main player.
  CharacterControl* NowPlayerControl() const;
  // The main player is dead and the stand-by hero absent or dead.
  bool IsAllPlayerDead() const;

  // The level design's maps by unique name; without a level design a new
  // empty map each time, whose entries are lost.
  NameMap<::WaveControl>& WaveMap();
  NameMap<BreakObjectControl>& BreakObjectMap();
  NameMap<TriggerEventControl>& TriggerEventControlMap();

  static int GetLayerByCamp(CampEnum inCamp);
  static int GetMissileLayerByCamp(CampEnum inCamp);
  static CampEnum GetCampByMissileLayer(int inLayer);

  // Keeps the combatant under its name, or under the first free name of the
  // name followed by 1, 2, 3 ..., which its scene object then takes. The
  // same combatant under its own name again adds nothing.
  void AddCharacter(CharacterControl* inCharacter);
  std::string GetNewCharacterName(CharacterControl* inCharacter);

  // The start. Each is a frame-stepped task on this root.
  engine::Task StartBattle();
  engine::Task CreateHUD();
  engine::Task CreateLevelDesign();
  // The level design named by the stage loader replaces the scene's own;
  // without a name the scene's own is kept. The callback gets the result,
  // possibly none.
  engine::Task CoCreateLevelDesign(std::function<void(::LevelDesignControl*)> inCallback);

  // Preloading of the player's missiles and effects.
  void PreLoadUI();
  void PreloadPlayerPrefab(const CharacterData* inCharacterData);
  void PreloadSkill(const std::string& inSkillID);
  void OnPreloadObjectLoaded(engine::Component* inTemplate);

  // The missile template of that name under the folder, from the scene's
  // template cache; none for an empty or missing name.
  void GetMissilePrefab(const std::string& inPath, const std::string& inName,
                        std::function<void(IMissileControl*)> inCallback);
  void GetEffectPrefab(const std::string& inResourcesPath, const std::string& inName,
                       std::function<void(EffectControl*)> inCallback) override;

  void InitSceneShader();
  void InitAllControlsInScene();
  void ProcessSceneEffectChange();
  void CloseSceneEffect();

  // The camera distance between the build's far and near settings at the
  // player's camera value; nothing once a wave set its own.
  void SetInitCameraSetting();
  // A wave's own distance; a negative Length means the wave has none.
  void SetWaveInitCameraSetting(const CameraSetting& inSetting);
  bool HasGameCamera() const override;
  // The target the auto fight asks for: the battle camera's focus while the
  // main hero may still target it, else the camera's next pick; a focus
  // that died with no enemy left to pick is dropped. None without a camera.
  // TODO(lead): once the battle cameras let go of a dead focus themselves,
  // this is GameCameraControl's own target request.
  CharacterControl* AutoFightTarget();
  // Shakes the battle camera when there is one.
  void StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod) override;
  // An animation event's wave: revived when it runs, started otherwise.
  void CallWave(const std::string& inWaveName);
  // Before the next scene loads: focus cleared, effects off, root gone.
  static void OnChangeScene();

  // The player's side.
  //
  // Loads the data's model without blocking and creates, places, names and
  // initialises the combatant at the born marker (the level's, when none is
  // given). The callback runs exactly once, with none when nothing could be
  // created.
  void CreateMainCharacterControl(std::shared_ptr<CharacterData> inCharacterData, const std::string& inName,
                                  engine::GameObject* inBornPosition, CampEnum inCamp,
                                  std::function<void(CharacterControl*)> inCallback);
  // The level's born marker, or a new empty object at the origin.
  engine::GameObject* GetBornPosition();
  // Makes the hero the main player; IsInit false is a switch in play.
  void SetMainCharacterControl(CharacterControl* inCharacter, bool IsInit);
  // Switches to the stand-by hero when it is there and alive.
  void ChangeControlPlayer();
  // The main player, the stand-by hero, then the AI helpers.
  std::vector<CharacterControl*> GetPlayerCharacterControls() const;
  void DirectStartAutoFight();
  void InitLevelInfoSetting();
  void InitPlayerBuffFromLevelInfo();
  // The paid revive, after the server accepted it; runs on the application
  // object (StartRevive) so it outlives nothing it needs.
  engine::Task Revive();
  // Runs Revive on the application object; nothing without a root.
  static void StartRevive();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<BattleStageControl> s_Instance;
  // Stands in for the level's maps while there is no level design.
  NameMap<::WaveControl> m_EmptyWaveMap;
  NameMap<BreakObjectControl> m_EmptyBreakObjectMap;
  NameMap<TriggerEventControl> m_EmptyTriggerEventControlMap;
  bool m_SceneEffectsFound = false;

  // The start cannot go on: the loading screen goes, a notice says so, and
  // its close returns to the lobby.
  void FailStart(std::string_view inWhy);
};
BOOST_DESCRIBE_STRUCT(BattleStageControl, (engine::Behaviour), (IsBattleCalculate, SceneEffects, PrefabCacheControl))
