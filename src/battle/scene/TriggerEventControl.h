#pragma once

#include "battle/characters/CampEnum.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

class DoorControl;
class WaveControl;

namespace engine {
class Animator;
class Collider;
}  // namespace engine

// A trigger volume of the level, keyed by its unique name in the level
// design. When a collider of the right side enters it, it waits, shows its
// message and dialogue, and then toggles doors, other triggers and objects,
// starts waves and fires animation triggers; once done it switches itself
// off until something activates it again. While active, its DirectionFlag is
// where the guide arrow and the AI route movement aim.
//
// Its effects run as a task on its own object: switching the object off from
// elsewhere while the task waits ends the task, and TriggerStart then stays
// set. Main thread only.
class TriggerEventControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TriggerEventControl";
  static constexpr float kDialogCheckSeconds = 1.0f;
  static constexpr float kEndWaitSeconds = 0.5f;

  // Authored.
  // PLAYER_CAMP: colliders on the main player's layer; ENEMY_CAMP: on any
  // other layer; NONE: any collider.
  CampEnum TriggerCamp = CampEnum::PLAYER_CAMP;
  // False: the main player's own object does not fire it.
  bool IsMainPlayerCanUse = true;
  float WaitStartSeconds = 0;
  std::vector<engine::Ref<WaveControl>> StartWaveList;
  std::vector<engine::Ref<DoorControl>> DoorList;
  std::vector<engine::Ref<engine::GameObject>> ObjectList;
  std::vector<engine::Ref<engine::Animator>> AnimatorList;
  std::string AnimatorTriggerName = "start";
  std::vector<engine::Ref<TriggerEventControl>> TriggerList;
  std::string MessageID;
  bool IsCheckWaveStarted = true;
  engine::Ref<engine::GameObject> DirectionFlag;
  // The waves that gate it; the level design adds it to each wave's list.
  std::vector<engine::Ref<WaveControl>> TriggerWaveList;
  // Passed to each door's Change: true toggles it whatever its own gate says.
  bool IgnoreLimit = true;
  std::string BeginShowID;

  // Run time: fired and not yet finished.
  bool TriggerStart = false;

  // Switches the trigger's object on when its gate holds.
  void TriggerActive();
  // The wave gate over TriggerWaveList.
  bool CheckCondition() const;
  engine::Task ProcessTrigger();

 protected:
  void OnEnable() override;
  void OnTriggerEnter(engine::Collider* other) override;
};
BOOST_DESCRIBE_STRUCT(TriggerEventControl, (engine::Behaviour),
                      (TriggerCamp, IsMainPlayerCanUse, WaitStartSeconds, StartWaveList, DoorList, ObjectList,
                       AnimatorList, AnimatorTriggerName, TriggerList, MessageID, IsCheckWaveStarted, DirectionFlag,
                       TriggerWaveList, IgnoreLimit, BeginShowID))
