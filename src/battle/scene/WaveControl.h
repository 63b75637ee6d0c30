#pragma once

#include "battle/scene/DoorControl.h"
#include "battle/scene/TransferPointControl.h"
#include "battle/scene/TriggerEventControl.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CharacterControl;
class LevelDesignControl;

// A wave of the level: its scene-object name is its key in the level design's
// wave map. The monsters it sets up remember it and tell it of their deaths.
// So far it holds what the level design reads and links, starts and stops,
// and answers the monster counts; its run (births, revivals, the end actions)
// comes with the waves.
class WaveControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "WaveControl";

  // Authored.
  // Set on the waves that start with the level; true while the wave runs.
  bool WaveEnable = false;
  // An opening dialogue, and an opening camera animation template.
  std::string BeginShowID;
  engine::Ref<engine::GameObject> StartCameraAnimatorControlPrefab;
  bool IsFinalWave = false;
  bool IsFailWave = false;
  // At the very end its children are destroyed, else only hidden; a called
  // wave keeps them.
  bool IsDestoryWave = true;
  // The centre of the born positions; a wave called by a character gets it.
  engine::Ref<engine::GameObject> BornPositionReference;
  std::vector<engine::Ref<DoorControl>> DoorList;
  std::vector<engine::Ref<TriggerEventControl>> TriggerList;
  std::vector<engine::Ref<TransferPointControl>> TransferPointList;

  // Run time.
  engine::Ref<LevelDesignControl> LevelDesign;
  // Ended or stopped once; never cleared.
  bool WaveFinish = false;
  // The wave's monsters; entries whose character is gone stay until the next
  // all-dead test.
  std::vector<engine::Ref<CharacterControl>> MonsterList;

  // Runs the wave when it belongs to the battle's current level, else hides
  // it.
  void StartWave();
  void StopWave();
  // Brings the wave's dead and hidden monsters back.
  void PrcoessReviveMonster();

  // Drops the gone entries, then: every remaining monster is dead (true for
  // none).
  bool IsAllMonsterDead();
  // Monsters that exist and are dead or not active in the scene (not yet born
  // or waiting for a revive).
  int32_t GetDeadCount() const;
  int32_t GetLiveCount() const;

  virtual void OnCharacterDead(CharacterControl* inCharacter);
};
BOOST_DESCRIBE_STRUCT(WaveControl, (engine::Behaviour),
                      (WaveEnable, BeginShowID, StartCameraAnimatorControlPrefab, IsFinalWave, IsFailWave, IsDestoryWave,
                       BornPositionReference, DoorList, TriggerList, TransferPointList))
