/*
 * Controls how a combatant looks and what can touch it: visibility, colliders, layers, shadow,
 * scale, effects and materials. Component lists are gathered once and reused, so code that swaps
 * meshes must end with AvatarPartFinish, which gathers renderers and colliders again. The setters
 * for visibility and colliders act on a change only, while the functions behind them apply a state
 * regardless. Scale works in two steps: SetBodyScale sets a target and ProcessScale moves the body
 * towards it.
 */
#include "battle/characters/CharacterControl.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterMaterialsControl.h"
#include "battle/characters/FlashControl.h"
#include "battle/scene/BattleStageControl.h"
#include "engine/assets/AssetCache.h"
#include "engine/core/Log.h"
#include "foundation/core/MathHelper.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"

namespace {

// Effects with this in their name stay out of EffectControlList, so hiding and showing the body
// does not switch their objects through that list.
constexpr std::string_view kArrowEffectTag = "ArrowDirectionEffect";

// Without a running game, or before it has settings, a default CustomSetting gives the answer.
bool CanShowEffect(const CharacterControl* inTarget) {
  if (GameControl::IsNotInit_ForBot()) return CustomSetting().CanShowEffect(inTarget);
  GameControl* game = GameControl::Instance();
  return game->CustomSetting ? game->CustomSetting->CanShowEffect(inTarget) : CustomSetting().CanShowEffect(inTarget);
}

// The template a build setting names by resource path, kept by the asset
// cache; none (logged) when the path names nothing.
engine::GameObject* SettingTemplate(const std::string& inPath) {
  // An empty path means no template is wanted, so it is not logged.
  if (inPath.empty()) return nullptr;
  std::string error;
  engine::GameObject* found = engine::AssetCache::SharedTemplate(inPath, error);
  if (!found) engine::Log::Errorf("[CharacterControl] template \"{}\": {}", inPath, error);
  return found;
}

// Looks at the object itself first and then depth first through its children; the first match
// wins. "(Clone)" covers a shadow that was instantiated from a template.
engine::Transform* FindShadow(engine::Transform* inRoot) {
  const std::string& name = inRoot->gameObject()->name();
  if (name == "Shadow" || name == "Shadow(Clone)") return inRoot;
  for (int i = 0; i < inRoot->childCount(); ++i)
    if (engine::Transform* found = FindShadow(inRoot->GetChild(i))) return found;
  return nullptr;
}

template <class T>
std::vector<engine::Ref<T>> Collect(engine::GameObject* inRoot, bool includeInactive) {
  std::vector<engine::Ref<T>> found;
  for (T* component : inRoot->GetComponentsInChildren<T>(includeInactive)) found.emplace_back(component);
  return found;
}

}  // namespace

// Setting the present value again leaves the renderers alone. IsVisible changes last, so
// SetRenderVisible still sees the old value while it runs.
void CharacterControl::set_Visible(bool value) {
  if (!value && IsVisible)
    SetRenderVisible(false);
  else if (value && !IsVisible)
    SetRenderVisible(true);
  IsVisible = value;
}

// Hiding builds the particle and effect lists, and showing goes through those same lists, so what
// was hidden is what comes back.
void CharacterControl::SetRenderVisible(bool inVisible) {
  engine::GameObject* self = gameObject();
  if (Renderers.empty()) Renderers = Collect<engine::Renderer>(self, false);
  for (const auto& renderer : Renderers)
    if (renderer) renderer->set_enabled(inVisible);
  // Effects and particles come and go under the body during play, so hiding
  // looks for them again.
  if (!inVisible) {
    Particles.clear();
    // The combatant's own object is left out here and for effects below: deactivating it would
    // switch off the whole combatant, not just its look.
    for (engine::ParticleSystem* particle : self->GetComponentsInChildren<engine::ParticleSystem>(true))
      if (particle->gameObject() != self) Particles.emplace_back(particle);
  }
  for (const auto& particle : Particles)
    if (particle) particle->gameObject()->SetActive(inVisible);
  if (!inVisible) {
    EffectControlList.clear();
    for (EffectControl* effect : self->GetComponentsInChildren<EffectControl>(true))
      if (effect->gameObject() != self && effect->gameObject()->name().find(kArrowEffectTag) == std::string::npos)
        EffectControlList.emplace_back(effect);
  }
  for (const auto& ref : EffectControlList) {
    EffectControl* effect = ref.get();
    if (!effect) continue;
    // An effect already waiting for its end is destroyed now, whether hiding or showing, and so is
    // not switched on again.
    if (effect->IsWaitForDestory)
      EffectControl::DestoryEffect(effect);
    else
      effect->gameObject()->SetActive(inVisible);
  }
  if (ShadowsEffect) ShadowsEffect->SetActive(inVisible);
  if (BloodUI && BloodUI->gameObject()) BloodUI->gameObject()->SetActive(inVisible);
}

// The skill is stopped while IsVisible still holds the old value, since the comparison needs it.
// SetRenderVisible then runs even if nothing changed, which corrects renderers that were switched
// behind IsVisible's back.
void CharacterControl::SetChangeCharacterVisible(bool inVisible) {
  if (inVisible != IsVisible && CharacterSkillControl) CharacterSkillControl->StopUsingSkill();
  set_Visible(inVisible);
  SetRenderVisible(IsVisible);
  if (::CharacterAnimatorControl* animator = CharacterAnimatorControl())
    if (engine::Animator* controller = animator->Animator()) controller->set_enabled(inVisible);
  set_ColliderVisible(inVisible);
  if (PetControlObject) PetControlObject->gameObject()->SetActive(inVisible);
}

void CharacterControl::set_ColliderVisible(bool value) {
  if (value != IsColliderVisible) SetColliderVisible(value);
  IsColliderVisible = value;
}

// The mover and the colliders go together; a collider destroyed since it was listed is skipped.
void CharacterControl::SetColliderVisible(bool inVisible) {
  set_IsBodyEnable(inVisible);
  for (const auto& collider : Colliders)
    if (collider) collider->set_enabled(inVisible);
}

// A combatant without a mover counts as having its body disabled.
bool CharacterControl::IsBodyEnable() {
  engine::CharacterController* mover = MotionController();
  return mover && mover->enabled();
}

void CharacterControl::set_IsBodyEnable(bool value) {
  if (engine::CharacterController* mover = MotionController()) mover->set_enabled(value);
}

float CharacterControl::Radius() {
  engine::CharacterController* mover = MotionController();
  return mover ? mover->radius : 0.0f;
}

// The old lists point at the replaced meshes. Visibility is applied again at the end, or new parts
// would show on a hidden combatant.
void CharacterControl::AvatarPartFinish() {
  Renderers = Collect<engine::Renderer>(gameObject(), false);
  Colliders = Collect<engine::Collider>(gameObject(), false);
  SetRenderVisible(IsVisible);
  // Headless there is no skeleton to bind the new meshes to.
}

// The first active skinned mesh stands for the whole body; with none the answer is false.
bool CharacterControl::IsInCameraView() const {
  const auto skinned = gameObject()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(false);
  return !skinned.empty() && skinned.front()->isVisible();
}

// The boss layer replaces the enemy layer only, so a boss fighting for another camp gets that
// camp's usual layer.
int CharacterControl::CampLayer() const {
  const int layer = BattleStageControl::GetLayerByCamp(Camp);
  return layer == BattleStageControl::EnemyLayer && IsBoss ? 15 : layer;
}

void CharacterControl::SetCamp(CampEnum inCamp) {
  Camp = inCamp;
  SetAllLayer(transform(), CampLayer());
}

// Hidden combatants share the layer of the dead. The way back starts only from DeadBodyLayer, so a
// living, visible body on some other layer is not moved, and the tree is walked only when
// something changes.
void CharacterControl::ProcessLayer() {
  const int layer = gameObject()->layer();
  if (IsDead() || !IsVisible) {
    if (layer != DeadBodyLayer) SetAllLayer(transform(), DeadBodyLayer);
  } else if (layer == DeadBodyLayer) {
    SetAllLayer(transform(), CampLayer());
  }
}

void CharacterControl::SetAllLayer(engine::Transform* theParent, int inLayer) {
  if (!theParent) return;
  engine::GameObject* object = theParent->gameObject();
  // Children the template put on CustomLayer keep it while the body lives.
  if (CustomLayer < 1 || object->layer() != CustomLayer || IsDead()) object->set_layer(inLayer);
  for (int i = 0; i < theParent->childCount(); ++i) SetAllLayer(theParent->GetChild(i), inLayer);
}

// The false shadow is looked for in order: the one already known, a child with a shadow's name,
// then a new one from the settings' template. It shows exactly when the real shadow is off.
void CharacterControl::RealShadow(bool IsOpen) {
  IsRealShadow = IsOpen;
  if (!FalseShadow)
    if (engine::Transform* found = FindShadow(transform())) FalseShadow = found->gameObject();
  if (!FalseShadow)
    if (engine::GameObject* prefab = SettingTemplate(MiscSetting::Instance().FalseShadow)) {
      if (engine::GameObject* shadow = FileSystem::InstantiateObject(prefab)) {
        shadow->transform()->SetParent(transform(), false);
        shadow->transform()->SetLocalPosition(engine::Vector3::up() * 0.01f);
        // A mover radius of 0.5 gives a scale of 0.875; without a mover Radius is 0 and so is the
        // size.
        const float size = Radius() * 1.75f;
        shadow->transform()->SetLocalScale({size, size, size});
        FalseShadow = shadow;
      }
    }
  if (FalseShadow) FalseShadow->SetActive(!IsRealShadow);
}

void CharacterControl::ProcessFalseShadow() {
  engine::GameObject* shadow = FalseShadow.get();
  if (!shadow) return;
  const bool show = !IsRealShadow && !IsDead() && IsVisible && !HostCharacter;
  if (shadow->activeSelf() == show) return;
  shadow->SetActive(show);
  // Activating the object is not enough, as SetRenderVisible may have disabled its renderer while
  // the body was hidden.
  if (show)
    if (auto* mesh = shadow->GetComponent<engine::MeshRenderer>()) mesh->set_enabled(true);
}

void CharacterControl::InitRender() {
  engine::GameObject* self = gameObject();
  AssetBundleControl::ResetSkinRenderShader(self);
  // Captured once, before the look is first brought back to life.
  if (!m_MeshRenderersCollected) {
    InitScale = transform()->localScale();
    Particles = Collect<engine::ParticleSystem>(self, true);
    std::erase_if(Particles, [self](const auto& p) { return p->gameObject() == self; });
    Colliders = Collect<engine::Collider>(self, true);
  }
  // Comes after the capture because the target is worked out from InitScale. Without battle
  // numbers the factor is 1.
  SetBodyScale(CharacterData ? CharacterData->Attr.Scale() : 1.0f);
}

void CharacterControl::SetBodyScale(float inScale) {
  // With a HostCharacter set, neither the target scale nor the mover's size is changed here.
  if (HostCharacter) return;
  TargetScale = InitScale * inScale;
  if (!CharacterSkillControl) CharacterSkillControl = GetComponent<::CharacterSkillControl>();
  if (CharacterSkillControl) CharacterSkillControl->TargetScale = CharacterSkillControl->InitScale * inScale;
  engine::CharacterController* mover = MotionController();
  if (IsCustomColliderSize || !mover) return;
  // From the scale the body has now, not the one it grows towards.
  const float height =
      static_cast<float>(MathHelper::RoundToInt(10.0f / MathHelper::NotZero(transform()->localScale().y) * 100.0f)) /
      100.0f;
  // The mover's height is in local units, so it shrinks as the body grows: at scale 3, 10 / 3 is
  // rounded to 3.33, which is about 10 in the world again. NotZero keeps a zero scale out of the
  // division. The centre sits at half the height, which keeps the lower end at the body's origin.
  mover->height = height;
  mover->center = engine::Vector3{mover->center.x, height * 0.5f, mover->center.z};
}

void CharacterControl::ProcessScale() {
  engine::Transform* body = transform();
  const engine::Vector3 scale = body->localScale();
  // Each call covers a share of the remaining distance: with a _ScaleSpeed of 0.5, going from 1 to
  // 2 gives 1.5, then 1.75.
  if (scale != TargetScale) body->SetLocalScale(engine::Vector3::Lerp(scale, TargetScale, _ScaleSpeed));
}

// Old effects are removed before the setting is asked, so calling this after effects were turned
// off clears them.
void CharacterControl::ResetModelEffect() {
  for (const auto& effect : _ModelEffects)
    if (effect) engine::Destroy(effect->gameObject());
  _ModelEffects.clear();
  if (!CanShowEffect(this)) return;
  for (const auto& prefab : ModelEffects)
    if (EffectControl* effect = EffectControl::CreateEffectByPrefab(prefab.get(), engine::Vector3::zero(),
                                                                    engine::Quaternion::identity(), gameObject()))
      _ModelEffects.emplace_back(effect);
}

// The first call only records and later ones restore, so it has to come while the original
// materials are still on. An empty recording still counts as recorded. Renderers that are added
// afterwards are not restored.
void CharacterControl::ResetModel() {
  if (!SourceMaterialMap) {
    std::vector<SourceMaterials> recorded;
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>(false))
      recorded.push_back({renderer, renderer->materials()});
    SourceMaterialMap = std::move(recorded);
    return;
  }
  for (const SourceMaterials& entry : *SourceMaterialMap)
    if (engine::Renderer* renderer = entry.Renderer.get()) renderer->set_materials(entry.Materials);
}

void CharacterControl::ResetRender() {
  if (FlashControl* flash = GetComponent<FlashControl>()) flash->ResetRenderer();
}

// Inactive children are included, so parts hidden at the moment already have the right materials
// when they appear.
void CharacterControl::ChangeMaterialsBySetting() {
  for (CharacterMaterialsControl* materials : gameObject()->GetComponentsInChildren<CharacterMaterialsControl>(true))
    materials->ChangeMaterials();
}

void CharacterControl::CreateArrowDirection() {
  engine::GameObject* prefab = SettingTemplate(MiscSetting::Instance().ArrowDirectionProjector);
  engine::GameObject* arrow = prefab ? FileSystem::InstantiateObject(prefab) : nullptr;
  // Without a template nothing is attached and ArrowDirection keeps the value it had.
  if (!arrow) return;
  ArrowDirection = arrow->GetComponent<::ArrowDirection>();
  arrow->transform()->SetParent(transform(), false);
  arrow->transform()->SetLocalPosition(engine::Vector3::zero());
}
