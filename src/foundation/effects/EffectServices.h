#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>

class IBattleStageControl;

// What the effects ask of the layers around them: the player's effect switch,
// the battle scene root and the sound control. The game's install sequence
// (GameServices) assigns each hook whose receiver exists; an empty hook
// answers as described beside it.
//
// Process-wide; main thread only. Tests set the hooks they need and call
// Reset in their fixture.
struct EffectServices {
  static EffectServices& Current();
  static void Reset();

  // CustomSetting.IsShowEffect of the player's settings. Absent: on.
  std::function<bool()> IsShowEffect;
  // BattleStageControl.Instance: the battle scene root, none outside a
  // battle scene. Absent: none.
  std::function<IBattleStageControl*()> BattleStage;
  // SoundControl.PlaySound with a clip at the source object, not ignoring
  // its repeat guard. Absent: effects are silent.
  std::function<void(const std::shared_ptr<engine::AudioClip>& clip, engine::GameObject* source)> PlaySound;

  // The answers with the defaults applied.
  bool ShowEffect() const;
  IBattleStageControl* GetBattleStage() const;
  void PlayEffectSound(const std::shared_ptr<engine::AudioClip>& clip, engine::GameObject* source) const;
};
BOOST_DESCRIBE_STRUCT(EffectServices, (), (IsShowEffect, BattleStage, PlaySound))
GAME_HOOK_SERVICES(EffectServices);
