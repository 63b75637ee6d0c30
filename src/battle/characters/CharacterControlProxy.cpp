/*
 * Tracks damage to a breakable part of a combatant: OnDamage adds up the hits, flashes the part
 * and, at a share of the owner's maximum HP, starts CoBroken, which hides the pieces until Reset.
 * Start has to run first, since it finds the owner and the flash controls.
 */
#include "battle/characters/CharacterControlProxy.h"

#include "battle/characters/CharacterControl.h"
#include "battle/characters/FlashControl.h"
#include "foundation/effects/EffectControl.h"

#include <limits>

void CharacterControlProxy::Start() {
  CharacterControl = GetComponentInParent<::CharacterControl>();
  _FlashControls.clear();
  for (const auto& renderer : FlashSkinnedMeshRendererList)
    if (renderer)
      if (::FlashControl* flash = renderer->GetComponent<::FlashControl>()) _FlashControls.emplace_back(flash);
}

void CharacterControlProxy::OnDamage(const DamageInfo& inDamageInfo) {
  ::CharacterControl* owner = CharacterControl.get();
  if (!owner || inDamageInfo.Damage <= 0) return;
  // A hit of a 64-bit damage would wrap a 32-bit sum: it saturates instead.
  const int64_t sum = static_cast<int64_t>(TotalDamage) + inDamageInfo.Damage;
  TotalDamage = sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                          : static_cast<int32_t>(sum);
  Flash();
  if (_IsBroken || !owner->CharacterData) return;
  // Exactly reaching the limit breaks the part: with MAX_HP 1000 and BorkenLimitValue 0.25, hits
  // of 200 and 50 make 250, which is not below the limit.
  const float limit = static_cast<float>(owner->CharacterData->Attr.MAX_HP()) * BorkenLimitValue;
  if (static_cast<float>(TotalDamage) < limit) return;
  StartCoroutine(CoBroken());
}

engine::Task CharacterControlProxy::CoBroken() {
  _IsBroken = true;
  for (const auto& part : BrokenPartList)
    if (engine::GameObject* go = part.get()) go->SetActive(false);
  if (!BrokenEffectName.empty()) EffectControl::ProcessEffect(BrokenEffectName, gameObject(), false, nullptr);
  co_return;
}

void CharacterControlProxy::Flash() {
  for (const auto& flash : _FlashControls)
    if (flash) flash->Flash();
}

void CharacterControlProxy::Reset() {
  _IsBroken = false;
  // Were the total kept, the first hit after a reset would break the part again at once.
  TotalDamage = 0;
  for (const auto& part : BrokenPartList)
    if (engine::GameObject* go = part.get()) go->SetActive(true);
}
