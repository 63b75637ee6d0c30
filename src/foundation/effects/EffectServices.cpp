/*
 * Answers the effects' questions through one lazily built set of hooks, testing each hook before
 * the call, so an unset one yields its default instead of throwing std::bad_function_call.
 */
#include "foundation/effects/EffectServices.h"

EffectServices& EffectServices::Current() {
  static EffectServices services;
  return services;
}

void EffectServices::Reset() { Current() = EffectServices{}; }

bool EffectServices::ShowEffect() const { return !IsShowEffect || IsShowEffect(); }

IBattleStageControl* EffectServices::GetBattleStage() const { return BattleStage ? BattleStage() : nullptr; }

void EffectServices::PlayEffectSound(const std::shared_ptr<engine::AudioClip>& clip, engine::GameObject* source) const {
  if (PlaySound && clip) PlaySound(clip, source);
}
