#pragma once

#include "battle/characters/CampEnum.h"
#include "battle/scene/CameraSetting.h"
#include "battle/scene/DoorControl.h"
#include "battle/scene/TransferPointControl.h"
#include "battle/scene/TriggerEventControl.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;
class LevelDesignControl;

// The world boss's maximum HP and the damage it has already taken.
struct WorldBossHP {
  int64_t BossMaxHP = 0;
  int64_t NowHP = 0;
};

// A wave of the level: its scene-object name is its key in the level design's
// wave map. Its children are its monsters; one frame-stepped task runs the
// wave's whole life (opening, births, the waits, the end actions, the level's
// outcome). The monsters it sets up remember it and tell it of their deaths.
//
// Main thread only; every task of the wave runs on its own object.
class WaveControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "WaveControl";
  static constexpr float kBossWarningSeconds = 1.5f;
  static constexpr float kSlowMotionScale = 0.2f;
  static constexpr float kSlowMotionFixedStep = 0.006f;
  static constexpr float kSlowMotionSeconds = 0.8f;
  static constexpr float kChildrenClearSeconds = 10.0f;

  // Subsystems the wave reaches that are built elsewhere. Each is optional:
  // absent means there is nothing to show or to tell.
  struct Hooks {
    // Battle dialogue shows: whether one exists, and playing it (calls back
    // once when it has ended).
    std::function<bool(const std::string&)> HasShow;
    std::function<void(const std::string&, std::function<void()>)> BeginShow;
    // The tutorial HUD, when there is one, and the tutorial steps.
    std::function<bool()> HasTeachingUI;
    std::function<void(const std::string&)> TeachingOnWaveStart;
    std::function<void(const std::string&)> TeachingOnWaveEnd;
    std::function<void(bool)> SetTeachingUIVisible;
    // The AI helpers learn that the final wave has begun.
    std::function<void()> HelpersInitAtFinalWave;
    // Whether an opening camera template may be cancelled.
    std::function<bool(const engine::GameObject*)> CameraCanByCancel;
    // The world boss of the stage's scene; none when the scene is not the
    // world boss's.
    std::function<std::optional<WorldBossHP>(const std::string& inSceneID)> GetWorldBossHP;
  };
  static inline Hooks Services;

  // The draws of births and revivals; tests seed it.
  static std::mt19937& Random();

  // Authored.
  std::string WaveName;
  // At the very end its children are destroyed, else only hidden; a called
  // wave keeps them.
  bool IsDestoryWave = true;
  // Set on the waves that start with the level; true while the wave runs.
  bool WaveEnable = false;
  bool DirectAutoFight = false;
  std::string BGM;
  CampEnum Camp = CampEnum::ENEMY_CAMP;
  float BeginWaitTime = 2;
  float EndWaitTime = 3;
  float EndWaveTriggerTime = 0;
  // Births and revivals per run; negative is all.
  int32_t BornLimit = -1;
  float BornInterval = 0;
  bool IsUnlimitedRevive = false;
  float ReviveWaitTime = 5;
  int32_t StartReviveDeadCount = 0;
  std::string BeginShowID;
  std::string EndShowID;
  std::string BeginTeachID;
  ::CameraSetting CameraSetting;
  engine::Ref<engine::GameObject> StartCameraAnimatorControlPrefab;
  // The centre of the born positions; a wave called by a character gets it.
  engine::Ref<engine::GameObject> BornPositionReference;
  bool InSituBorn = false;
  bool IsFinalWave = false;
  bool IsFailWave = false;
  std::vector<engine::Ref<WaveControl>> NextWaveList;
  std::vector<engine::Ref<WaveControl>> CloseWaveList;
  std::vector<engine::Ref<DoorControl>> DoorList;
  std::vector<engine::Ref<TriggerEventControl>> TriggerList;
  std::vector<engine::Ref<TransferPointControl>> TransferPointList;
  std::vector<engine::Ref<WaveControl>> MiddleWaveList;
  // 0 or less: no middle waves.
  int32_t MiddleDeadMonsterCount = -1;
  std::vector<engine::Ref<engine::GameObject>> ObjectList;
  std::string FloatUpMessage_OnEnd;
  std::vector<std::string> ShowObjectList_OnStart;
  std::vector<std::string> HideObjectList_OnStart;
  std::vector<std::string> ShowObjectList_OnEnd;
  std::vector<std::string> HideObjectList_OnEnd;
  bool MonsterIsDropItem = true;
  bool PreviewMonster = false;

  // Run time.
  engine::Ref<LevelDesignControl> LevelDesign;
  // Ended or stopped once; never cleared.
  bool WaveFinish = false;
  // The wave's monsters; entries whose character is gone stay until the next
  // all-dead test.
  std::vector<engine::Ref<CharacterControl>> MonsterList;

  // Runs the wave when it belongs to the battle's current level, else hides
  // it. A running wave restarts from the beginning.
  void StartWave();
  engine::Task RunWave();
  engine::Task RunStory();
  // Flags and damage only: the wave's task goes on to its end at its next
  // look.
  void StopWave();
  engine::Task ProcessDialog(std::string inDialogID);
  void ProcessFinal();
  void ProcessFail();

  // Drops the gone entries, then: every remaining monster is dead (true for
  // none).
  bool IsAllMonsterDead();
  // Monsters that exist and are dead or not active in the scene (not yet born
  // or waiting for a revive).
  int32_t GetDeadCount() const;
  int32_t GetLiveCount() const;

  virtual void OnCharacterDead(CharacterControl* inCharacter);
  engine::Task ProcessSlowMotion();
  void PlayWaveBG();

  // The gate of the doors, trigger volumes and transfer points a wave list
  // holds back: every listed wave that exists is not running and, when
  // inIsCheckWaveStarted is set, has finished. True for an empty list.
  static bool CheckWaveGate(const std::vector<engine::Ref<WaveControl>>& inWaves, bool inIsCheckWaveStarted);

  bool IsShowBattleStory() const;
  std::string CanShowCameraAniSkipKey() const;
  bool IsCameraCanCancel() const;
  void set_IsCameraCanCancel(bool value);

  // Monster set-up.
  engine::Task ProcessPrefabLink();
  engine::Task CoInitAllMonster();
  void InitMonster(CharacterControl* inCharacterControl, bool IsStartAI);
  // Brings the wave's dead and hidden monsters back.
  void PrcoessReviveMonster();
  engine::Task CoReviveMonster(std::vector<engine::Ref<CharacterControl>> inCharacterList);
  void ProcessObjectShowHideOnWaveStart();
  void ProcessObjectShowHideOnWaveEnd();

 private:
  // Born position, effect, sound and wait of one monster; the rotation has
  // already turned.
  engine::Task CoBornOne(engine::Ref<CharacterControl> inMonster, engine::Quaternion inRotation, float inMinDistance,
                         float inMaxDistance);
  void SetChildrenActive(bool inActive);
  static void ShowHide(const std::vector<std::string>& inNames, bool inActive);
};
BOOST_DESCRIBE_STRUCT(WaveControl, (engine::Behaviour),
                      (WaveName, IsDestoryWave, WaveEnable, DirectAutoFight, BGM, Camp, BeginWaitTime, EndWaitTime,
                       EndWaveTriggerTime, BornLimit, BornInterval, IsUnlimitedRevive, ReviveWaitTime,
                       StartReviveDeadCount, BeginShowID, EndShowID, BeginTeachID, CameraSetting,
                       StartCameraAnimatorControlPrefab, BornPositionReference, InSituBorn, IsFinalWave, IsFailWave,
                       NextWaveList, CloseWaveList, DoorList, TriggerList, TransferPointList, MiddleWaveList,
                       MiddleDeadMonsterCount, ObjectList, FloatUpMessage_OnEnd, ShowObjectList_OnStart,
                       HideObjectList_OnStart, ShowObjectList_OnEnd, HideObjectList_OnEnd, MonsterIsDropItem,
                       PreviewMonster))
BOOST_DESCRIBE_STRUCT(WaveControl::Hooks, (),
                      (HasShow, BeginShow, HasTeachingUI, TeachingOnWaveStart, TeachingOnWaveEnd, SetTeachingUIVisible,
                       HelpersInitAtFinalWave, CameraCanByCancel, GetWorldBossHP))
GAME_HOOKS(WaveControl, Services);
