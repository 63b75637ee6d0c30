#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

class WaveControl;

namespace engine {
class Animator;
class Collider;
class Renderer;
}  // namespace engine

// A door of the level: a passage that is open or closed. Triggers and the
// ends of waves toggle it, and the waves of its list may gate that. A closed
// door blocks by its colliders; an open one lets characters through. The
// wanted state (IsOpen) is applied in the frame after it was set, so the
// last value set within a frame is the one that counts.
//
// Main thread only.
class DoorControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "DoorControl";
  static constexpr std::string_view kIsOpenParameter = "IsOpen";

  // Authored.
  bool IsOpen = false;
  // When set, its bool "IsOpen" plays the door in place of switching the
  // renderers.
  engine::Ref<engine::Animator> DoorAnimator;
  // The waves that gate it; the level design adds it to each wave's list.
  std::vector<engine::Ref<WaveControl>> TriggerWaveList;
  bool IsCheckWaveStarted = true;

  // Run time: the state last applied, and the door's colliders and renderers
  // (its object's and its active descendants', collected at start).
  bool LastIsOpen = false;
  std::vector<engine::Ref<engine::Collider>> DoorColliders;
  std::vector<engine::Ref<engine::Renderer>> DoorRenderers;

  void Open() { IsOpen = true; }
  void Close() { IsOpen = false; }
  // Flips the wanted state when IgnoreLimit is set or the gate holds.
  void Change(bool IgnoreLimit);
  // The wave gate over TriggerWaveList.
  bool CheckCondition() const;
  // The open or closed look and collision, at once.
  void ProcessOpen();
  void ProcessClose();

 protected:
  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(DoorControl, (engine::Behaviour), (IsOpen, DoorAnimator, TriggerWaveList, IsCheckWaveStarted))
