#pragma once

#include "battle/ai/FSMAction.h"
#include "battle/ai/FSMCondition.h"

#include <boost/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AIState;

class AIStateTransfer {
 public:
  std::string Name;
  // Higher priorities are evaluated first.
  int32_t Priority = 0;
  std::vector<FSMCondition*> Conditions;
  // The state that owns it.
  AIState* Source = nullptr;
  AIState* Target = nullptr;
};

class AIState {
 public:
  struct RectData {
    float x = 50;
    float y = 50;
    float width = Width;
    float height = Height;
  };
  static constexpr float Width = 100;
  static constexpr float Height = 40;

  std::string Name;
  // Seconds between two evaluations of the transfers while the state runs.
  float PollingTime = 0.4f;
  // The node's box in the graph editor.
  RectData Rect;
  std::vector<FSMAction*> Actions;
  // Sorted by priority the first time a runner evaluates the state.
  std::vector<AIStateTransfer*> Transfers;

  // The action after the first occurrence of inAction, none past the end;
  // the first action for one that is not in the list.
  FSMAction* GetNextAction(const FSMAction* inAction) const;
  bool ContainTransfer(const AIState* inState) const;
};

// A state graph, read from "<path>.json" under the resource folder. One graph
// is shared by every runner that uses it and is read-only at run time except
// for the one sort of each state's transfers.
//
// The file:
//   {"Name": "Wolf", "AutoTarget": true, "DefaultState": "Idle", "AnyState": "Any",
//    "States": [{"Name": "Idle", "PollingTime": 0.4, "Rect": [50, 50, 100, 40],
//                "Actions": [{"type": "FindTargetFSMAction", "fields": {...}}],
//                "Transfers": [{"Name": "low", "Priority": 5, "Target": "Flee",
//                               "Conditions": [{"type": "HPCondition", "fields": {...}}]}]}]}
// States are referenced by name. An action or condition may carry an "id"
// and appear again as {"ref": "<id>"}: one object in several places. "type"
// names a class of the closed registry (AIObjectRegistry); "fields" are its
// described fields. Anything unknown or of the wrong kind refuses the file.
//
// Main thread only.
class AIStateContainer {
 public:
  AIStateContainer() = default;
  AIStateContainer(const AIStateContainer&) = delete;
  AIStateContainer& operator=(const AIStateContainer&) = delete;

  std::string Name;
  // Reading the runner's target searches a new one when it is missing, has
  // no visible collider, or is dead.
  bool AutoTarget = true;
  AIState* DefaultState = nullptr;
  // Its transfers are evaluated before those of the current state.
  AIState* AnyState = nullptr;
  std::vector<AIState*> AIStates;

  // For the graph editor: "<Name>-<instance>" per state.
  std::vector<std::string> GetAllStateStrings() const;
  bool ContainTransfer(const AIState* inState) const;

  // The graph at the resource path ("AI/Wolf"), read once and shared; none
  // (logged with the file and the place) when it is missing or wrong.
  static std::shared_ptr<AIStateContainer> Load(std::string_view inPath);
  // Reads a graph from JSON text; inSource names it in the error.
  static std::shared_ptr<AIStateContainer> Parse(std::string_view inText, const std::string& inSource,
                                                 std::string& outError);
  // Forgets the shared graphs (tests, content reloads).
  static void ClearCache();

 private:
  friend class AIGraphReader;
  std::vector<std::unique_ptr<AIState>> m_States;
  std::vector<std::unique_ptr<AIStateTransfer>> m_Transfers;
  std::vector<std::unique_ptr<FSMAction>> m_Actions;
  std::vector<std::unique_ptr<FSMCondition>> m_Conditions;
};
