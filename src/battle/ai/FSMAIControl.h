#pragma once

#include "battle/ai/AIStateContainer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/core/CoroutineManager.h"

#include <boost/describe.hpp>

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CharacterControl;
class FindTargetFSMAction;

// The runner of one AI-driven character's state graph. Whoever creates or
// finds it sets AIContainer and calls StartAI; it then enters the default
// state, runs the state's actions one after another and evaluates the
// transfers of the any-state and then of the current state every polling
// period, when the action list runs out, and when the hit handling asks.
//
// All its state and action tasks run on its own scheduler, which it ticks
// once per frame while the battle goes on; a state or action change drops
// every one of them. Waits on the scheduler run on real time, deadlines on
// game time.
//
// Main thread only. The flag list and the attack-group cooldowns are shared
// by every runner without locking.
class FSMAIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FSMAIControl";

  FSMAIControl();
  // A copy shares the graph and gets a scheduler, blackboard and finder of
  // its own.
  FSMAIControl(const FSMAIControl& other);
  ~FSMAIControl() override;

  // The graph; in templates its resource path ("AI/Wolf").
  std::shared_ptr<AIStateContainer> AIContainer;
  AIState* NowState = nullptr;
  // The action being run, or the one about to start.
  FSMAction* NowAction = nullptr;
  // Per-runner blackboard of the actions and conditions.
  std::unordered_map<std::string, float> FloatVars;
  std::shared_ptr<::CoroutineManager> CoroutineManager = std::make_shared<::CoroutineManager>();
  // Game time at which NowState was entered, and at which StartAI ran.
  float StateStartTime = 0;
  float StartTime = 0;
  // The shared random value of the evaluation in progress.
  float CheckRandValue = 0;
  // The private finder of auto-targeting.
  std::unique_ptr<::FindTargetFSMAction> FindTargetFSMAction;
  engine::Ref<CharacterControl> _Target;
  // The character this runner drives.
  engine::Ref<CharacterControl> OperateCharacter;
  // Earliest game time of the next network heartbeat.
  float LastUpdateAIHackTime = 0;
  // States whose transfers this runner has sorted.
  std::unordered_set<const AIState*> IsSortedSet;

  // Raised global flags, in the order they were raised.
  static inline std::vector<std::string> GlobalFlagList;
  // Game time at which each attack group's cooldown ends.
  static inline std::map<std::string, float, std::less<>> AttackGroupCDTimeMap;

  // Starts or restarts the graph from its default state; false (logged) when
  // there is no graph or it names no default state.
  bool StartAI();
  void ChangeState(AIState* inState);
  void ChangeAction(FSMAction* inAction);
  CoroutineTask ProcessState();
  // Called by the running action when it is done.
  void EndAction();
  // The any-state's transfers, then the current state's; true when one fired.
  bool ProcessTransfer();
  bool CheckTransfer(AIState* inState);
  void NotifyConditions(AIStateTransfer& inTransfer, int inGroup);

  // The current target; with AutoTarget on, a missing, collider-hidden or
  // dead one is replaced by the nearest eligible non-monster enemy.
  CharacterControl* Target();
  void set_Target(CharacterControl* inTarget);
  CharacterControl* Target_NoAuto() const;

  // The scheduler's error callback: logs and goes on with the next action.
  void OnAIError(std::exception_ptr inError);

  // Empties the shared flags and cooldowns; the battle start calls it.
  static void ClearStaticData();
  // ["A","B"]: the raised flags for display.
  static std::string GlobalFlagListString();
  static bool ContainGlobalFlag(std::string_view inFlag);
  static void AddGlobalFlag(const std::string& inFlag);
  static void RemoveGlobalFlag(std::string_view inFlag);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void EnsureFinder();
  void SendHeartBeat();
};
BOOST_DESCRIBE_STRUCT(FSMAIControl, (engine::Behaviour), (AIContainer))
