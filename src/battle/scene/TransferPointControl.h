#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class WaveControl;

namespace engine {
class Collider;
}  // namespace engine

// A transfer point of the level: once the waves of its list have finished,
// a wave's end unlocks it (its effect shows and its object switches on); the
// main player walking in is carried through a fade to TargetPosition, and
// the point's waves start. Used once per unlock: it switches itself off on
// contact.
//
// The fade's steps run from the blocker's callbacks, not from a task of the
// point, so the point's own object may be off meanwhile. Main thread only.
class TransferPointControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TransferPointControl";
  static constexpr float kFadeSpeed = 10.0f;

  // Subsystems the point reaches that are built elsewhere; absent means
  // there is nothing to tell.
  struct Hooks {
    // HelpersControl.OnTransferPoint: the AI helpers follow the player.
    std::function<void()> HelpersOnTransferPoint;
  };
  static inline Hooks Services;

  // Authored.
  // Where the player lands, with its rotation; a point without one does
  // nothing.
  engine::Ref<engine::GameObject> TargetPosition;
  std::string FinishShowMsg;
  std::vector<engine::Ref<WaveControl>> StartWaveList;
  // Shown under the point when it is unlocked.
  engine::Ref<engine::GameObject> EffectPrefab;
  bool IsCheckWaveStarted = true;
  // The waves that gate it; the level design adds it to each wave's list.
  std::vector<engine::Ref<WaveControl>> TriggerWaveList;
  // Authored but not read: the arrow aims at the point itself.
  engine::Ref<engine::GameObject> DirectionFlag;

  // Unlocks the point when its gate holds.
  void Active();
  // The wave gate over TriggerWaveList.
  bool CheckCondition() const;

 protected:
  void OnTriggerEnter(engine::Collider* other) override;

 private:
  // The unlock effect made for this point; one per point however often it
  // is unlocked.
  engine::Ref<engine::GameObject> m_Effect;

  void OnBlockOpaque();
  void OnBlockClear();
};
BOOST_DESCRIBE_STRUCT(TransferPointControl, (engine::Behaviour),
                      (TargetPosition, FinishShowMsg, StartWaveList, EffectPrefab, IsCheckWaveStarted, TriggerWaveList,
                       DirectionFlag))
BOOST_DESCRIBE_STRUCT(TransferPointControl::Hooks, (), (HelpersOnTransferPoint))
GAME_HOOKS(TransferPointControl, Services);
