/*
 * Takes a breakable object from a missile's contact to its removal. OnTriggerEnter filters the
 * contact through IsCountedHit, takes one point of Blood and starts ProcessBreaking, which shakes
 * the object and then either leaves it standing or plays the break and switches it off. IsBreaking
 * connects them: while set it refuses hits, and its value after the shake picks the ending. Start
 * prepares layer, animator, shadows and HP bar, and two handlers answer events of the animation
 * clip.
 */
#include "battle/scene/BreakObjectControl.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/MissileControl.h"
#include "battle/hud/BattleHUDControl.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "engine/anim/AnimationEventHandlers.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/FileSystem.h"

#include <string>
#include <variant>

namespace {

// The animation-event receiver of the characters, by its registered name:
// the breakable adds one beside its break animator so the clip's events are
// heard there, once that receiver's type is registered.
constexpr std::string_view kAnimationEventComponent = "AnimationEventUtility";

// Compares registered type names, so the receiver's class need not be known here.
bool HasComponentNamed(const engine::GameObject& inObject, std::string_view inTypeName) {
  for (const auto& component : inObject.components())
    if (component->TypeName() == inTypeName) return true;
  return false;
}

// Effects count as on when there is no game or no settings to ask.
bool EffectsOn() {
  GameControl* game = GameControl::Existing();
  return !game || !game->CustomSetting || game->CustomSetting->IsShowEffect();
}

}  // namespace

void BreakObjectControl::RegisterHandlers() {
  // Clip events find their handler by these strings, so they must match the names used in the
  // clips.
  engine::AnimationEventHandlers::Register<BreakObjectControl>("OnSound", &BreakObjectControl::OnSound);
  engine::AnimationEventHandlers::Register<BreakObjectControl>("OnEffectLink", &BreakObjectControl::OnEffectLink);
}

void BreakObjectControl::Start() {
  engine::GameObject* self = gameObject();
  // An object already on either breakable layer keeps it; anything else is moved to the default
  // one.
  if (self->layer() != BreakObjectLayer && self->layer() != BreakObjectByEnemyMissileLayer)
    EngineHelper::SetAllLayer(self, BreakObjectLayer);
  // Without a BreakObject nothing below applies, the HP bar included.
  if (!BreakObject) return;

  if (!BreakAnimator) BreakAnimator = BreakObject->GetComponentInChildren<engine::Animator>(true);
  if (BreakAnimator) {
    engine::GameObject* animated = BreakAnimator->gameObject();
    // Adds the receiver only where none is present, so that a second one does not join it.
    if (!HasComponentNamed(*animated, kAnimationEventComponent))
      if (const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(kAnimationEventComponent))
        entry->add(*animated);
    // Kept off so that nothing plays before the break; ProcessBreaking switches it on again.
    if (!HaveStartAnimation) BreakAnimator->set_enabled(false);
  }

  // Breakables are scenery: their shadows would only cost.
  for (engine::MeshRenderer* part : BreakObject->GetComponentsInChildren<engine::MeshRenderer>(false)) {
    part->shadowCastingMode = engine::ShadowCastingMode::Off;
    part->receiveShadows = false;
    part->reflectionProbeUsage = engine::ReflectionProbeUsage::Off;
  }

  if (IsHPBar) {
    BattleStageControl* battle = BattleStageControl::Instance();
    if (BattleHUDControl* hud = battle ? battle->BattleHUDControl.get() : nullptr)
      hud->CreateBreakBloodUI(this, HPBarHeight);
  }
}

// Sides are relative to the main player, not absolute. If the main player is in ENEMY_CAMP,
// PLAYER_CAMP still means missiles of the player's own side, here ENEMY_CAMP. NONE accepts either
// of the two missile layers.
bool BreakObjectControl::IsCountedHit(int inLayer, CampEnum inMainPlayerCamp) const {
  const CampEnum side = BattleStageControl::GetCampByMissileLayer(inLayer);
  switch (CanBreakCamp) {
    case CampEnum::NONE:
      return inLayer == BattleStageControl::MissileLayer || inLayer == BattleStageControl::EnemyMissileLayer;
    case CampEnum::PLAYER_CAMP:
      return side == inMainPlayerCamp;
    case CampEnum::ENEMY_CAMP:
      return side != inMainPlayerCamp;
  }
  return true;
}

void BreakObjectControl::OnTriggerEnter(engine::Collider* other) {
  if (IsBreaking || !other) return;
  BattleStageControl* battle = BattleStageControl::Instance();
  // Without a main player there is no camp to compare with, so the hit is ignored.
  if (!battle || !battle->MainPlayerControl) return;
  engine::GameObject* hitter = other->gameObject();
  if (!IsCountedHit(hitter->layer(), battle->MainPlayerControl->Camp)) return;

  // Raised for every counted hit and lowered again in ProcessBreaking while Blood is left. With
  // Blood at 2, the first hit leaves 1 and the flag is cleared; the next leaves 0 and it stays
  // set.
  IsBreaking = true;
  --Blood;
  ProcessMissileHit(*hitter);
  StartCoroutine(ProcessBreaking());
}

void BreakObjectControl::ProcessMissileHit(engine::GameObject& inMissileObject) {
  const MissileControl* missile = inMissileObject.GetComponent<MissileControl>();
  // A missile without an explosion effect also causes no hit pause.
  if (!missile || !missile->ExplosionEffectPrefab) return;
  BattleStageControl* battle = BattleStageControl::Instance();

  engine::Transform* self = transform();
  const engine::Vector3 position = self->position();
  engine::Vector3 toCamera;
  if (battle && battle->GameCameraControl) {
    const ::GameCameraControl* camera = battle->GameCameraControl.get();
    const engine::Vector3 eye = camera->MainCamera ? camera->MainCamera->transform()->position()
                                                   : camera->transform()->position();
    toCamera = (eye - position).normalized();
  }
  // In front of the object as the camera sees it, so the flash is not
  // swallowed by the mesh.
  const engine::Renderer* renderer = GetComponent<engine::Renderer>();
  // The flash moves toward the camera by the z size of the bounds: a size of 3 brings it 3 units
  // nearer. Without a renderer it moves 1 unit.
  const float depth = renderer ? renderer->bounds().size().z : 1.0f;
  EffectControl::CreateEffectByPrefab(missile->ExplosionEffectPrefab.get(), position + toCamera * depth,
                                      self->rotation(), nullptr);

  // Only the main player's own missiles pause the player; those of helpers and enemies do not.
  if (battle && battle->MainPlayerControl && missile->m_SourceCharacter.get() == battle->MainPlayerControl.get())
    if (CharacterSkillControl* skills = battle->MainPlayerControl->CharacterSkillControl.get())
      skills->StartHitPause(kHitPauseTime);
}

engine::Task BreakObjectControl::ProcessBreaking() {
  // Still standing: the next hit may count while this one shakes.
  if (Blood > 0) IsBreaking = false;

  const MiscSetting& setting = MiscSetting::Instance();
  const engine::Vector3 shake{setting.HitShakeWave, 0, setting.HitShakeWave};
  // Each round adds an offset and takes the same one away, so the object ends where it began, even
  // if the shakes of two hits overlap. A period of 0 skips the shake.
  for (int i = 0; i < setting.HitShakePeriod; ++i) {
    transform()->Translate(shake);
    co_yield engine::WaitForSeconds{kShakeStepTime};
    transform()->Translate(-shake);
    co_yield engine::WaitForSeconds{kShakeStepTime};
  }

  if (!IsBreaking) {
    if (BreakAnimator) BreakAnimator->set_enabled(false);
    co_return;
  }
  // Start may have switched the animator off, so it is enabled before the trigger is set.
  if (BreakAnimator) {
    BreakAnimator->set_enabled(true);
    BreakAnimator->speed = 1;
    BreakAnimator->SetTrigger(BreakTrigger);
  }
  // The mission is told before the wait below, and by object name, so renaming the object changes
  // what is reported.
  if (BattleStageControl* battle = BattleStageControl::Instance())
    if (battle->StageMissionControl) battle->StageMissionControl->OnBreakObject(gameObject()->name());
  co_yield engine::WaitForEndOfFrame{};
  // Leaves the break animation time to be seen before the object is switched off.
  co_yield engine::WaitForSeconds{kDisappearTime};
  gameObject()->SetActive(false);
}

void BreakObjectControl::OnSound(std::string_view inSoundName) {
  if (inSoundName.empty()) return;
  if (SoundControl* sound = SoundControl::Instance()) sound->PlaySound(std::string(inSoundName), gameObject(), false);
}

void BreakObjectControl::OnEffectLink(const engine::AnimationEvent& inEffectLink) {
  // The parameter can hold other kinds of value; get_if then gives null and the event is ignored.
  const auto* linked = std::get_if<engine::Ref<engine::GameObject>>(&inEffectLink.objectReferenceParameter);
  if (!linked || !*linked || !EffectsOn()) return;
  FileSystem::InstantiateObject(linked->get(), transform()->position(), transform()->rotation());
}
