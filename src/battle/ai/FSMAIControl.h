#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/core/CoroutineManager.h"

#include <boost/describe.hpp>

#include <memory>
#include <string>
#include <string_view>

class CharacterControl;

// The AI state machine of one combatant. So far it binds itself to its
// combatant and carries its own task scheduler; the state graph, its states,
// actions and transitions come with the AI graphs, and until then a machine
// has no transition to take.
//
// Main thread only.
class FSMAIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FSMAIControl";

  FSMAIControl() = default;
  // A copy gets a scheduler of its own.
  FSMAIControl(const FSMAIControl& other) : Behaviour(other), AIContainer(other.AIContainer) {}

  // The resource path of the state graph it runs.
  std::string AIContainer;
  // The machine's own tasks; the battle ticks them while it goes on.
  std::shared_ptr<::CoroutineManager> CoroutineManager = std::make_shared<::CoroutineManager>();
  // The combatant it drives, bound by StartAI.
  engine::Ref<::CharacterControl> CharacterControl;

  // Binds to the first combatant at or below this object and stores itself
  // in the combatant's FSMAIControl; false when there is none.
  bool StartAI();
  // Tests the any-state transitions, then the current state's, and takes
  // the first that holds; whether one was taken.
  virtual bool ProcessTransfer();
};
BOOST_DESCRIBE_STRUCT(FSMAIControl, (engine::Behaviour), (AIContainer))
