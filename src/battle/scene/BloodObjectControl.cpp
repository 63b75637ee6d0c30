/*
 * Turns the main player's touch into one heal followed by a timed rest. OnTriggerEnter takes the
 * pickup out of use, applies the heal and starts Recover, which brings it back. IsUsed is the flag
 * the two share to refuse touches in between.
 */
#include "battle/scene/BloodObjectControl.h"

#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterDamageControl.h"
#include "battle/model/DamageInfo.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/TrapControl.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterData.h"

#include <cmath>
#include <memory>
#include <string>

int64_t BloodObjectControl::HealAmount(int64_t inMaxHP, float inPercent) {
  return level_rules::WholeShareOfMaxHP(inMaxHP, inPercent, [](double v) { return std::trunc(v); });
}

void BloodObjectControl::OnTriggerEnter(engine::Collider* other) {
  if (IsUsed || !other) return;
  CharacterControl* player = other->gameObject()->GetComponent<CharacterControl>();
  if (!player || !player->IsMainPlayer() || player->IsDead() || !player->CharacterData ||
      player->CharacterData->IsFullHP())
    return;

  // Set before the heal, so another touch reported meanwhile cannot heal twice.
  IsUsed = true;
  SetColliderEnabled(false);

  auto heal = std::make_shared<DamageInfo>();
  // Damage is subtracted from HP, so a negative amount heals: with 1001 maximum HP and a share of
  // 0.5 it is -500, and 100 HP become 600.
  heal->Damage = -HealAmount(player->CharacterData->Attr.MAX_HP(), AddHP_percent);
  if (player->CharacterDamageControl) player->CharacterDamageControl->DirectDamage(heal, true);

  // The build names the effect by its template path; effects go by name.
  std::string folder, name;
  FileSystem::GetPath(FileSystem::NormalizePath(MiscSetting::Instance().OnBloodObjectEffect), folder, name);
  if (!name.empty()) EffectControl::ProcessEffect(name, player->gameObject(), true, nullptr);

  if (IsOnce) {
    SetAnimatorTrigger(UseTrigger);
    EngineHelper::SetActivity(BloodObjectEffect.get(), false);
  }
  StartCoroutine(Recover());
}

engine::Task BloodObjectControl::Recover() {
  co_yield engine::WaitForSeconds{RecoverTime};
  IsUsed = false;
  SetAnimatorTrigger(RecoverTrigger);
  EngineHelper::SetActivity(BloodObjectEffect.get(), true);
  // Comes after IsUsed is cleared; a touch reported by the returning collider would otherwise be
  // refused.
  SetColliderEnabled(true);
}

void BloodObjectControl::SetColliderEnabled(bool inEnabled) {
  if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->set_enabled(inEnabled);
}

void BloodObjectControl::SetAnimatorTrigger(std::string_view inTrigger) {
  if (auto* animator = GetComponent<engine::Animator>()) animator->SetTrigger(inTrigger);
}
