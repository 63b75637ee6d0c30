#pragma once

#include "battle/model/MissionComplateType.h"
#include "battle/scene/BreakObjectControl.h"
#include "battle/scene/ILevelDesignPolicy.h"
#include "battle/scene/StageTimeControl.h"
#include "battle/scene/TransferPointControl.h"
#include "battle/scene/TriggerEventControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"
#include "engine/runtime/Task.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;

// The root of one level's authored content: its waves, breakable objects,
// triggers, transfer points, doors, born markers and the player's light all
// sit under its object. It indexes and links them at set-up, picks the
// level-end policy of the stage, starts the first waves once the loading
// screen is gone, owns the stage countdown, hands the four level-end events to
// the policy while the battle runs, and offers the victory steps the policies
// use and the monster templates the spawn points ask for.
//
// One per battle scene, reached as BattleStageControl::LevelDesignControl.
// Main thread only; its tasks stop when its object is deactivated or
// destroyed.
class LevelDesignControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LevelDesignControl";
  static constexpr std::string_view kPlayerLightTag = "PlayerLight";
  static constexpr std::string_view kVictorState = "Victor.Victor";
  // The longest the victory pose is waited for once triggered.
  static constexpr float kVictorWaitSeconds = 5.0f;
  // Pause between the first waves and the AI helpers.
  static constexpr float kHelperDelaySeconds = 1.5f;

  template <typename T>
  using NameMap = std::map<std::string, engine::Ref<T>, std::less<>>;

  // Subsystems the level reaches that are built elsewhere. Each is optional:
  // an absent hook is logged where it matters and passed over, as if the
  // subsystem had nothing to do. The game's install fills those that exist.
  struct Hooks {
    // An online room connection with an open room exists.
    std::function<bool()> HasOpenRoom;
    // The room's level-end policy, and its "level ready" notice.
    std::function<std::shared_ptr<ILevelDesignPolicy>(LevelDesignControl&)> CreateRoomPolicy;
    std::function<void()> RoomOnLevelInit;
    // Adds the expedition component to the level's object; it is the policy.
    std::function<std::shared_ptr<ILevelDesignPolicy>(LevelDesignControl&)> CreateExpeditionPolicy;
    // The AI helper companions of the stage start, and at a victory stop.
    std::function<void()> HelpersInitAtLevelStart;
    std::function<void()> HelpersOnLevelOver;
    // The battle-win camera template of a hero, from the camera presentation
    // settings; loads them first and calls back once with the template or
    // none. Absent: no win camera.
    std::function<void(const CharacterControl& inHero, std::function<void(const engine::GameObject*)>)>
        GetBattleWinPrefab;
    // The HUD shows or hides itself, and its camera-skip button.
    std::function<void(bool)> SetHUDVisible;
    std::function<void(bool)> SetCameraSkipButtonVisible;
  };
  static inline Hooks Services;

  LevelDesignControl() = default;
  // A copy is a fresh level of the same authoring: no maps, no policy.
  LevelDesignControl(const LevelDesignControl& other);

  // Authored.
  std::string BGM;
  engine::Ref<engine::GameObject> PlayerBornPosition;
  std::vector<engine::Ref<engine::GameObject>> RandomPlayerBornPositions;
  bool IsShowStartGame = true;
  bool IsShowBossWarning = true;
  bool IsReloadMusicAfterDialog = true;
  bool IsShowPauseUI = true;
  // Seconds of the stage countdown; 0 or less is none.
  int32_t LimitTime = 300;
  bool IsAutoLock = true;
  bool BattlePauseToExit = false;
  bool IsChangeViewByTarget = true;

  // Run time.
  engine::Ref<::StageTimeControl> StageTimeControl;
  NameMap<WaveControl> WaveMap;
  // The waves in the order they were entered.
  std::vector<engine::Ref<WaveControl>> WaveOrder;
  NameMap<BreakObjectControl> BreakObjectMap;
  NameMap<TriggerEventControl> TriggerEventControlMap;
  std::vector<engine::Ref<TransferPointControl>> TransferPointControls;
  // The expedition's component when the stage is one (it is then the policy).
  engine::Ref<engine::Behaviour> ExpeditionBattleControl;
  // The AI battle's replay director, authored on the AI battle's level
  // design; it runs the stage by itself (no waves start there).
  engine::Ref<engine::Behaviour> AIPVPControl;
  engine::Ref<CharacterControl> Boss;
  bool IsFinalWaveOver = false;
  std::shared_ptr<ILevelDesignPolicy> LevelDesignPolicy;
  // Monster templates by model name; none for a name that loaded nothing.
  std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> MonsterPrefabMap;
  engine::Ref<engine::Light> PlayerLight;

  // Over the current stage description; see the stage row.
  static bool IsStoryMode();
  static bool IsHideHUD() { return IsStoryMode(); }
  static bool IsAIPVP();
  static bool IsExpedition();
  static bool IsTimeUpFail();

  void Init();
  engine::Task CoInitLevelData(bool inIsShowPauseUI);
  void CreatePolicy();
  engine::Task InitWaveMap();
  void InitDoorAndTrigger();
  void InitBreakObjectMap();
  void InitDirectionFlagMap();
  // The first free key of the object's name, or the name followed by 1, 2,
  // 3 ...; the object takes that name.
  std::string GetNewWaveName(WaveControl* inWave) const;
  std::string GetNewBreakName(BreakObjectControl* inBreak) const;
  std::string GetDirectionFlagName(TriggerEventControl* inTrigger) const;

  void StartFirstWave();
  engine::Task CoStartFirstWave();
  static void StartHelper();

  // Calls back once with the template of the model, or none. A name that
  // loaded nothing is answered with none at once from then on.
  engine::Task GetMonsterPrefab(std::string inMonsterName, std::function<void(const engine::GameObject*)> inCallback);

  void StartLimitTime();
  void StopLimitTime();
  void SetEndGame();

  void OnTimeUp();
  void OnPlayerDead();
  void OnWaveFail(MissionComplateType inFailType);
  void OnWaveCompleted();

  engine::Task ProcessFinishShadow();
  engine::Task PlayVictorAnimation();
  void Close();
  void ProcessRealShadows();
  bool GetPlayerLight();

 protected:
  void OnDestroy() override;

 private:
  // The battle runs: started, not ended.
  static bool IsBattleRunning();
  // The rest of the tap-to-start path once the player has tapped.
  void OnTapToStart();
  engine::Task CoStartHelperLater();
  engine::Task CoLoadMonsterPrefab(std::string inMonsterName, std::shared_ptr<engine::Ref<engine::GameObject>> outPrefab);
};
BOOST_DESCRIBE_STRUCT(LevelDesignControl, (engine::Behaviour),
                      (BGM, PlayerBornPosition, RandomPlayerBornPositions, IsShowStartGame, IsShowBossWarning,
                       IsReloadMusicAfterDialog, IsShowPauseUI, LimitTime, IsAutoLock, BattlePauseToExit,
                       IsChangeViewByTarget, AIPVPControl))
BOOST_DESCRIBE_STRUCT(LevelDesignControl::Hooks, (),
                      (HasOpenRoom, CreateRoomPolicy, RoomOnLevelInit, CreateExpeditionPolicy, HelpersInitAtLevelStart,
                       HelpersOnLevelOver, GetBattleWinPrefab, SetHUDVisible, SetCameraSkipButtonVisible))
GAME_HOOKS(LevelDesignControl, Services);
