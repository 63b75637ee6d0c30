/*
 * Takes a combatant from death to a dissolved body, and back to life. StartDeadProcess starts a
 * coroutine that stops what the combatant was doing, waits DeadTime, and then looks for a way to
 * go on; only if there is none does it report the main player's death or dissolve the body.
 * ReviveFromDead undoes the dissolve and works on the same renderer list, which is collected once
 * by whichever of the two comes first.
 */
#include "battle/characters/CharacterControl.h"

#include "app/MiscSetting.h"
#include "battle/characters/CharacterMaterialsControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/hud/ReviveUIControl.h"
#include "battle/model/StageMissionControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/LevelDesignControl.h"
#include "battle/stage/StageControl.h"
#include "engine/assets/AssetCache.h"
#include "engine/render/DissolveTimer.h"
#include "engine/runtime/Runtime.h"
#include "tables/catalogue/SceneStaticData.h"

namespace {

// The fade of a dead body runs this fast.
constexpr float kDeadBodyDissolveSpeed = 2.5f;

// The flag keeps a second call from listing the renderers twice. Only renderers active at the
// first call are listed, and later ones do not join. InitRender reads the same flag and, once it
// is set, keeps the scale, particles and colliders it captured earlier.
void CollectRenderers(CharacterControl& ioCharacter, bool& ioCollected) {
  if (ioCollected) return;
  ioCollected = true;
  for (engine::MeshRenderer* mesh : ioCharacter.gameObject()->GetComponentsInChildren<engine::MeshRenderer>(false))
    ioCharacter.MeshRenderers.emplace_back(mesh);
  for (engine::SkinnedMeshRenderer* mesh :
       ioCharacter.gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false))
    ioCharacter.SkinnedMeshRenderers.emplace_back(mesh);
}

}  // namespace

void CharacterControl::StartDeadProcess() {
  if (AddTime > 0)
    if (BattleStageControl* battle = BattleStageControl::Instance(); battle && battle->LevelDesignControl)
      if (::StageTimeControl* countdown = battle->LevelDesignControl->StageTimeControl.get())
        countdown->AddTime(AddTime);
  // An inactive object cannot run a coroutine, so none of the steps below happen for it; the added
  // time above is still granted.
  if (gameObject()->activeInHierarchy()) StartCoroutine(ProcessDead());
}

engine::Task CharacterControl::ProcessDead() {
  if (CharacterStatusControl) CharacterStatusControl->RemoveAllStatus();
  if (GNetCharacter && GNetCharacter->NetSkillCharacter) GNetCharacter->NetSkillCharacter->OnDead();
  if (WaveControl) WaveControl->OnCharacterDead(this);
  if (::CharacterAnimatorControl* animator = CharacterAnimatorControl()) animator->Dead();
  if (DeadEffect) EffectControl::ProcessEffect(DeadEffect->gameObject()->name(), gameObject(), false, nullptr);
  // A combatant with GNetCharacter keeps its AI coroutines running; otherwise both the manager's
  // and the AI's own are stopped before the wait.
  if (::FSMAIControl* ai = GetComponent<::FSMAIControl>(); ai && !GNetCharacter) {
    if (ai->CoroutineManager) ai->CoroutineManager->StopAllCoroutine();
    ai->StopAllCoroutines();
  }
  // Everything above happens as the coroutine starts. What follows judges the battle as it stands
  // after the wait, when the other hero may have died too.
  co_yield engine::WaitForSeconds{DeadTime};
  if (CheckReviveProcess()) co_return;
  if (IsMainPlayer()) {
    if (BattleStageControl* battle = BattleStageControl::Instance(); battle && battle->LevelDesignControl)
      battle->LevelDesignControl->OnPlayerDead();
  } else {
    ProcessDeadBody();
  }
}

// True means something else carries on and the body must be left alone. The order matters:
// changing to the other hero comes before the network's answer, and the revive panel is offered
// last, to the main player only. isMain and isStandBy imply a battle, so it needs no further null
// check.
bool CharacterControl::CheckReviveProcess() {
  BattleStageControl* battle = BattleStageControl::Instance();
  const bool isMain = battle && battle->MainPlayerControl.get() == this;
  const bool isStandBy = battle && battle->HelperControl.get() == this;
  if ((isMain || isStandBy) && !battle->IsAllPlayerDead() && MiscSetting::Instance().DeadChangePlayer &&
      battle->BattleHUDControl) {
    battle->BattleHUDControl->ProcessChangeControlPlayer();
    return true;
  }
  if (GNetCharacter && GNetCharacter->CheckReviveProcess()) return true;
  if (isMain && battle->StageMissionControl) {
    const StageControl* stage = StageControl::Current();
    const SceneStaticData* row =
        stage && stage->CurrentLevelInfo ? stage->CurrentLevelInfo->StaticData() : nullptr;
    // With a ReviveCount of 1 the panel opens while Revive is 0 and no longer once it is 1.
    if (row && row->CanRevive() && battle->StageMissionControl->Revive < row->ReviveCount) {
      ReviveUIControl::ShowPanel();
      return true;
    }
  }
  return false;
}

void CharacterControl::ProcessDeadBody() {
  // HP is checked again because the combatant may have been healed or revived during the wait.
  if (!CharacterData || CharacterData->NowHP() > 0 || DeadBodyVisiable) return;
  if (engine::GameObject* shadow = ShadowsEffect.get()) shadow->SetActive(false);
  CollectRenderers(*this, m_MeshRenderersCollected);
  const std::string& path = MiscSetting::Instance().DeadMaterial;
  std::shared_ptr<engine::Material> dead = path.empty() ? nullptr : engine::AssetCache::Shared<engine::Material>(path);
  for (const auto& handle : SkinnedMeshRenderers) {
    engine::SkinnedMeshRenderer* mesh = handle.get();
    if (!mesh) continue;
    // Each body dissolves on its own copy of the shared dead material.
    if (dead) mesh->set_materials({std::make_shared<engine::Material>(*dead)});
    // A timer left on the mesh is used again, so its elapsed time has to go back to zero for the
    // dissolve to start from the beginning.
    engine::DissolveTimer* dissolve = mesh->gameObject()->GetComponent<engine::DissolveTimer>();
    if (!dissolve) dissolve = mesh->gameObject()->AddComponent<engine::DissolveTimer>();
    dissolve->elapsedTime = 0;
    dissolve->speed = kDeadBodyDissolveSpeed;
    dissolve->set_enabled(true);
  }
  for (const auto& particle : Particles)
    if (particle) particle->gameObject()->SetActive(false);
  for (EffectControl* effect : gameObject()->GetComponentsInChildren<EffectControl>(false))
    effect->gameObject()->SetActive(false);
  // With the animator off the body keeps its last pose while it dissolves; ReviveFromDead switches
  // it on again.
  if (::CharacterAnimatorControl* animator = CharacterAnimatorControl())
    if (engine::Animator* controller = animator->Animator()) controller->set_enabled(false);
}

// Restores visibility, animation state and HP. The dissolve is not touched here; that is the work
// of ReviveFromDead.
void CharacterControl::ResetHP() {
  set_Visible(InitVisible);
  if (::CharacterAnimatorControl* animator = CharacterAnimatorControl()) animator->Revive();
  if (CharacterData) CharacterData->ResetHP();
}

void CharacterControl::ReviveFromDead() {
  if (::CharacterAnimatorControl* animator = CharacterAnimatorControl()) {
    if (engine::Animator* controller = animator->Animator()) controller->set_enabled(true);
    animator->StopMove();
  }
  // Needed for a revive with no dissolve before it, when the list is still empty.
  CollectRenderers(*this, m_MeshRenderersCollected);
  for (const auto& handle : SkinnedMeshRenderers)
    if (engine::SkinnedMeshRenderer* mesh = handle.get())
      if (engine::DissolveTimer* dissolve = mesh->gameObject()->GetComponent<engine::DissolveTimer>()) {
        // Removing the timer ends a dissolve still under way, and the next death adds a new one.
        // Renderers without a timer never dissolved, so their enabled state is left as it is.
        engine::Destroy(dissolve);
        // The dissolve switched the renderer off at its end.
        mesh->set_enabled(true);
      }
  ResetRender();
  for (const auto& particle : Particles)
    if (particle && !particle->gameObject()->activeSelf()) particle->gameObject()->SetActive(true);
  if (CharacterMaterialsControl* materials = GetComponent<CharacterMaterialsControl>())
    for (const auto& scroller : materials->UVList)
      if (scroller) scroller->set_enabled(false);
  // Inactive children are searched too, because a part may sit on an object that is switched off.
  for (CharacterControlProxy* part : gameObject()->GetComponentsInChildren<CharacterControlProxy>(true)) part->Reset();
  if (CharacterSkillControl) CharacterSkillControl->Revive();
  if (BloodControl* bar = BloodUI.get()) bar->OnReset();
}
