#include "battle/characters/CharacterControl.h"

#include "battle/characters/CharacterMaterialsControl.h"

void CharacterControl::ResetHP() {
  set_Visible(InitVisible);
  if (::CharacterAnimatorControl* animator = CharacterAnimatorControl()) animator->Revive();
  if (CharacterData) CharacterData->ResetHP();
}

// The dead material's dissolve and the broken hit parts are undone here too
// once death and the hit parts exist.
void CharacterControl::ReviveFromDead() {
  if (::CharacterAnimatorControl* animator = CharacterAnimatorControl()) {
    if (engine::Animator* controller = animator->Animator()) controller->set_enabled(true);
    animator->StopMove();
  }
  if (!m_MeshRenderersCollected) {
    m_MeshRenderersCollected = true;
    for (engine::MeshRenderer* mesh : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false))
      MeshRenderers.emplace_back(mesh);
    for (engine::SkinnedMeshRenderer* mesh : gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false))
      SkinnedMeshRenderers.emplace_back(mesh);
  }
  ResetRender();
  for (const auto& particle : Particles)
    if (particle && !particle->gameObject()->activeSelf()) particle->gameObject()->SetActive(true);
  if (CharacterMaterialsControl* materials = GetComponent<CharacterMaterialsControl>())
    for (const auto& scroller : materials->UVList)
      if (scroller) scroller->set_enabled(false);
  if (CharacterSkillControl) CharacterSkillControl->Revive();
  if (BloodControl* bar = BloodUI.get()) bar->OnReset();
}
