#pragma once

#include "battle/characters/CampEnum.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BreakObjectControl.h"
#include "battle/scene/WaveControl.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/effects/IBattleStageControl.h"
#include "foundation/effects/IMissileControl.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class BattleHUDControl;
class CharacterControl;
class GameCameraControl;
class LevelDesignControl;
class UserControl;

// The root of a battle scene: the combatants by name, the controlled hero and
// its stand-by partner, the helpers, the HUD, the input, the camera, the
// stage statistics and the battle's flags. One per battle scene, reached
// through Instance while it lives; none outside battle.
//
// So far it registers combatants, answers the layer rules and hands shakes
// and templates on; the battle start, hero swaps, revives and the level come
// with the battle scene.
//
// Main thread only.
class BattleStageControl : public engine::Behaviour, public IBattleStageControl {
 public:
  static constexpr std::string_view kTypeName = "BattleStageControl";
  // The layers of living bodies and of missiles.
  static constexpr int EnemyLayer = 9;
  static constexpr int PlayerLayer = 11;
  static constexpr int MissileLayer = 10;
  static constexpr int EnemyMissileLayer = 12;

  struct HelperList {
    std::vector<engine::Ref<CharacterControl>> Helpers;
  };

  BattleStageControl();
  // A copy starts a battle of its own: no combatants, fresh statistics.
  BattleStageControl(const BattleStageControl& other);

  // The battle root of the scene, or none.
  static BattleStageControl* Instance();

  engine::Ref<CharacterControl> MainPlayerControl;
  // The stand-by partner, or none.
  engine::Ref<CharacterControl> HelperControl;
  // Combatants by scene-object name.
  std::map<std::string, engine::Ref<CharacterControl>, std::less<>> CharacterMap;
  // The level's waves and breakable objects by unique name; empty without a
  // level.
  std::map<std::string, engine::Ref<::WaveControl>, std::less<>> WaveMap;
  std::map<std::string, engine::Ref<BreakObjectControl>, std::less<>> BreakObjectMap;
  std::shared_ptr<::StageMissionControl> StageMissionControl;
  engine::Ref<::BattleHUDControl> BattleHUDControl;
  engine::Ref<::UserControl> UserControl;
  engine::Ref<::GameCameraControl> GameCameraControl;
  // The stage's level design, or none.
  engine::Ref<::LevelDesignControl> LevelDesignControl;
  // The allied helper heroes.
  HelperList HelpersControl;
  bool IsGameStart = false;
  bool IsEndGame = false;
  // Damage still counts; false once the final wave is over.
  bool IsDamage = true;
  // The battle statistics switch, set in the scene's template.
  bool IsBattleCalculate = false;

  // Keeps the combatant under its name, or under the first free name of the
  // name followed by 1, 2, 3 ..., which its scene object then takes.
  void AddCharacter(CharacterControl* inCharacter);
  static int GetLayerByCamp(CampEnum inCamp);
  static int GetMissileLayerByCamp(CampEnum inCamp);
  // The main player is dead and the stand-by hero absent or dead.
  bool IsAllPlayerDead() const;
  // The missile template of that name under the folder, from the scene's
  // template cache; none for an empty or missing name.
  void GetMissilePrefab(const std::string& inPath, const std::string& inName,
                        std::function<void(IMissileControl*)> inCallback);

  void GetEffectPrefab(const std::string& inResourcesPath, const std::string& inName,
                       std::function<void(EffectControl*)> inCallback) override;
  bool HasGameCamera() const override;
  // Shakes the battle camera when there is one.
  void StartShake(engine::Vector3 inShakeVector, float inShakeFrequency, float inShakePeriod) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline engine::Ref<BattleStageControl> s_Instance;
};
BOOST_DESCRIBE_STRUCT(BattleStageControl, (engine::Behaviour), (IsBattleCalculate))
