/*
 * Makes effect objects from templates, places them, runs their timed duties and takes them down
 * again, for good or for reuse. By-name requests fetch a template first and then join the
 * by-template path, where CreateEffectByPrefab does the copying. Start, or RestartEffect for a
 * reused object, runs the same duties, and DestoryEffect leads through a short wait to a cache, to
 * hiding or to destruction. The use counter ties this together: a timer remembers the number it
 * was started with and gives up when it no longer matches.
 */
#include "foundation/effects/EffectControl.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/TimedSelfDestruct.h"
#include "engine/runtime/Runtime.h"
#include "foundation/core/ServiceHost.h"
#include "foundation/effects/EffectServices.h"
#include "foundation/effects/IBattleStageControl.h"
#include "foundation/resources/AssetBundleControl.h"
#include "foundation/resources/FileSystem.h"

namespace {

const EffectServices& Services() { return EffectServices::Current(); }

// A pointer that is not null may still be on its way out, so the component and its object are both
// asked. Null counts as not alive, which lets callers pass the result of a handle or of BodyOf
// unchecked.
bool Alive(const engine::Component* c) {
  return c && !c->IsDestroying() && c->gameObject() && !c->gameObject()->IsDestroying();
}

engine::Component* BodyOf(ICharacterControl* character) { return dynamic_cast<engine::Component*>(character); }

// The first object named `name` among `root` and its active descendants,
// root first and then depth first; `skip`'s subtree is not searched.
engine::Transform* FindActiveByName(engine::Transform* root, const std::string& name, const engine::Transform* skip) {
  if (root == skip) return nullptr;
  // Testing the root matters on a restart: an effect bound earlier has the bone itself as its
  // parent, and the search from there must find that bone again.
  if (root->gameObject()->name() == name) return root;
  for (int i = 0; i < root->childCount(); ++i) {
    engine::Transform* child = root->GetChild(i);
    if (!child->gameObject()->activeSelf()) continue;
    if (engine::Transform* found = FindActiveByName(child, name, skip)) return found;
  }
  return nullptr;
}

// Handles are kept instead of pointers, so the loops that use these lists can tell when a part has
// been destroyed since.
template <class T>
std::vector<engine::Ref<T>> Gather(engine::GameObject& root) {
  std::vector<engine::Ref<T>> out;
  for (T* part : root.GetComponentsInChildren<T>(true)) out.emplace_back(part);
  return out;
}

}  // namespace

// Lists the authored fields by hand, so a new one must be added here too or copies will carry its
// default. The omissions matter as well: a copied m_Parts would point at the template's children,
// and a copied m_Use or m_TornDown would start an effect in the middle of another one's life.
EffectControl::EffectControl(const EffectControl& other)
    : Behaviour(other),
      LiveTime(other.LiveTime),
      BindBoneName(other.BindBoneName),
      ShiftPosition(other.ShiftPosition),
      Sound(other.Sound),
      BindHPBarHeight(other.BindHPBarHeight),
      CameraShakeSetting(other.CameraShakeSetting),
      CameraShakeTime(other.CameraShakeTime),
      CreateOnBoneName(other.CreateOnBoneName),
      IsRefrenceBoneRotation(other.IsRefrenceBoneRotation),
      RefrenceBoneRotation(other.RefrenceBoneRotation),
      IsScaleByModel(other.IsScaleByModel),
      IsFollowByEffectScale(other.IsFollowByEffectScale),
      DestroyEffect(other.DestroyEffect) {}

void EffectControl::RegisterComponents() {
  engine::render::RegisterComponents();
  engine::audio::RegisterComponents();
  engine::ComponentRegistry::Register<EffectControl>();
}

EffectControl* EffectControl::CreateEffectByPrefab(EffectControl* prefab, engine::Vector3 position,
                                                   engine::Quaternion rotation, engine::GameObject* parent) {
  return CreateEffectByPrefab(prefab, position, rotation, true, parent);
}

EffectControl* EffectControl::CreateEffectByPrefab(EffectControl* prefab, engine::Vector3 position,
                                                   engine::Quaternion rotation, bool canIgnore,
                                                   engine::GameObject* parent) {
  if (!prefab || !prefab->gameObject()) return nullptr;
  // The by-name callers have asked this before, but the switch may go off while a template loads;
  // the late arrival then produces none.
  if (canIgnore && !Services().ShowEffect()) return nullptr;
  engine::GameObject* source = prefab->gameObject();
  engine::GameObject* copy = FileSystem::InstantiateObject(source, position, rotation);
  if (!copy) return nullptr;
  // The copy's component at the template's place on its object.
  EffectControl* effect = nullptr;
  // One object may carry several EffectControls, so the counterpart is found by index: when the
  // prefab is the second on its object, copies[1] is the answer.
  const auto originals = source->GetComponents<EffectControl>();
  const auto copies = copy->GetComponents<EffectControl>();
  for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i)
    if (originals[i] == prefab) effect = copies[i];
  // The caller gets no pointer to such a copy and could not tear it down, so it is removed here.
  if (!effect) {
    engine::Destroy(copy);
    return nullptr;
  }
  effect->m_Prefab = prefab;
  copy->SetActive(true);
  // The given placement is relative to the parent.
  if (parent) copy->transform()->SetParent(parent->transform(), false);
  AssetBundleControl::ResetShader(copy);
  return effect;
}

engine::GameObject* EffectControl::ProcessEffectByPrefab(EffectControl* prefab, engine::GameObject* target,
                                                         bool bind) {
  if (!Services().ShowEffect() || !prefab || !target) return nullptr;
  // The copy begins without a parent at the target's world pose. PlaceAtTarget then attaches it
  // with that pose kept, so its local position is zero before the shift.
  EffectControl* effect = CreateEffectByPrefab(prefab, target->transform()->position(),
                                               target->transform()->rotation(), true, nullptr);
  if (!effect) return nullptr;
  effect->PlaceAtTarget(target, bind);
  return effect->gameObject();
}

// The arguments are captured by value because the answer may come after the caller's own variables
// are gone. Both branches end in CreateEffectByPrefab; they differ in where the template comes
// from, and the battle branch alone logs a missing one.
void EffectControl::CreateEffect(const std::string& name, engine::Vector3 position, engine::Quaternion rotation,
                                 std::function<void(EffectControl*)> callback) {
  if (!Services().ShowEffect() || name.empty()) {
    if (callback) callback(nullptr);
    return;
  }
  if (IBattleStageControl* battle = Services().GetBattleStage()) {
    battle->GetEffectPrefab("Effect", name, [name, position, rotation, callback](EffectControl* prefab) {
      if (!prefab) {
        engine::Log::Error("Effect not found! " + name);
        if (callback) callback(nullptr);
        return;
      }
      if (callback) callback(CreateEffectByPrefab(prefab, position, rotation, true, nullptr));
    });
    return;
  }
  GetPrefab(name, [position, rotation, callback](EffectControl* prefab) {
    if (callback) callback(CreateEffectByPrefab(prefab, position, rotation, true, nullptr));
  });
}

void EffectControl::ProcessEffect(const std::string& name, engine::GameObject* target, bool bind,
                                  std::function<void(engine::GameObject*)> callback) {
  if (!Services().ShowEffect() || name.empty() || !target) {
    if (callback) callback(nullptr);
    return;
  }
  // The request may outlive the target, so a handle travels with it. The pose is read now, which
  // is why a place is still known if the target has gone by the time the answer comes.
  engine::Ref<engine::GameObject> keep(target);
  CreateEffect(name, target->transform()->position(), target->transform()->rotation(),
               [keep, name, bind, callback](EffectControl* effect) {
                 if (!effect) {
                   if (callback) callback(nullptr);
                   return;
                 }
                 effect->gameObject()->set_name(name);
                 // A target that went while the template loaded leaves the
                 // effect where the target was.
                 engine::GameObject* target = keep.get();
                 effect->PlaceAtTarget(target && !target->IsDestroying() ? target : nullptr, bind);
                 if (callback) callback(effect->gameObject());
               });
}

void EffectControl::GetPrefab(const std::string& name, std::function<void(EffectControl*)> callback) {
  FileSystem::Instance().LoadGameObjectAsync("Effect/" + name, [callback](engine::GameObject* prefab) {
    // A loaded object without an EffectControl is answered like a missing one, so callers have a
    // single null case.
    if (callback) callback(prefab ? prefab->GetComponent<EffectControl>() : nullptr);
  });
}

EffectControl* EffectControl::CreateHitEffect(EffectControl* /*prefab*/, engine::Vector3 position,
                                              engine::Quaternion rotation, ICharacterControl* character) {
  if (!character) return nullptr;
  ICharacterDamageControl* damage = character->GetCharacterDamageControl();
  if (damage)
    if (EffectControl* cached = TakeFromCache(damage->GetCacheHitEffects())) {
      cached->transform()->SetPosition(position);
      cached->transform()->SetRotation(rotation);
      // Activation must come before the restart, because the camera shake starts only on an active
      // and enabled effect.
      cached->gameObject()->SetActive(true);
      // Teardown put the default scale back; every hit of one character
      // shows at that character's size, not only the first.
      cached->ScaleParticle(character->GetParticleScale(), character->GetModelScale());
      cached->RestartEffect();
      return cached;
    }
  EffectControl* effect = CreateEffectByPrefab(character->GetHitEffect(), position, rotation, true, nullptr);
  if (!effect) return nullptr;
  // These settings must be in place before the first frame, when Start reads LiveTime for the
  // timer.
  effect->ScaleParticle(character->GetParticleScale(), character->GetModelScale());
  effect->m_HitOwnerCharacter = damage;
  effect->SetCache();
  return effect;
}

void EffectControl::CreateCollectSkillEffect(const std::string& name, ICharacterControl* character,
                                             std::function<void(engine::GameObject*)> callback) {
  if (name.empty()) {
    if (callback) callback(nullptr);
    return;
  }
  engine::Component* body = BodyOf(character);
  // A null character ends here too, since BodyOf passes null through and Alive refuses it.
  if (!Alive(body)) return;
  if (ICharacterDamageControl* damage = character->GetCharacterDamageControl()) {
    auto& map = damage->GetCacheCollectSkillEffectMap();
    // The entry stays in the map while the effect is shown, waiting or hidden. A dead one falls
    // through and is overwritten once its replacement is made.
    if (auto it = map.find(name); it != map.end() && Alive(it->second.get())) {
      EffectControl* cached = it->second.get();
      cached->gameObject()->SetActive(true);
      cached->RestartEffect();
      return;
    }
  }
  InterfaceRef<ICharacterControl> owner(character);
  CreateEffect(name, body->transform()->position(), body->transform()->rotation(), [owner, name](EffectControl* effect) {
    if (!effect) return;
    ICharacterControl* character = owner.get();
    engine::Component* body = BodyOf(character);
    if (!Alive(body)) {
      // Nobody would ever tear it down: its character went while the
      // template loaded.
      engine::Destroy(effect->gameObject());
      return;
    }
    // The pose given to CreateEffect dates from the request. The body's present world pose
    // replaces it, so a character that moved during the load still has the effect on it.
    engine::Transform* t = effect->transform();
    t->SetParent(body->transform(), false);
    t->SetPosition(body->transform()->position());
    t->SetRotation(body->transform()->rotation());
    effect->ProcessBindBone();
    ICharacterDamageControl* damage = character->GetCharacterDamageControl();
    // Makes the teardown hide the effect instead of destroying it. Without a damage control it has
    // no owner and is destroyed like any other.
    effect->m_CollectOwnerCharacter = damage;
    if (damage) damage->GetCacheCollectSkillEffectMap()[name] = effect;
  });
}

void EffectControl::DestoryEffect(EffectControl* effect) {
  if (!effect || !effect->gameObject()) return;
  // Waiting or cached already: a late life timer or a second caller.
  if (effect->m_TornDown) return;
  effect->m_TornDown = true;
  effect->StopEffect();
  // Copied through FileSystem directly and not through CreateEffectByPrefab, so the effects switch
  // is not asked.
  if (EffectControl* destroyEffect = effect->DestroyEffect.get())
    FileSystem::InstantiateObject(destroyEffect->gameObject(), effect->transform()->position(),
                                  effect->transform()->rotation());
  effect->IsWaitForDestory = true;
  // The present number goes with the wait: if the effect is restarted from use 3 to use 4
  // meanwhile, the task for 3 finds a mismatch and leaves it alone.
  ServiceHost::StartTask(CoTeardown(effect, effect->m_Use));
}

EffectControl* EffectControl::TakeFromCache(std::vector<engine::Ref<EffectControl>>& cache) {
  while (!cache.empty()) {
    EffectControl* effect = cache.back().get();
    // Popped before it is judged, so a returned effect cannot be handed out twice. With a live A
    // and then a dead B stored, B is dropped, A is returned and the cache is empty.
    cache.pop_back();
    if (Alive(effect)) return effect;
  }
  return nullptr;
}

void EffectControl::Start() {
  // ScaleParticle may have run before the first frame; reading localScale again would then record
  // the scaled size as the default.
  if (!_DefaultScale) _DefaultScale = transform()->localScale();
  // The first start belongs to the use that began when the effect was made.
  RunStartDuties();
}

// Raising the number makes the timers of earlier uses stale, and clearing the flag allows the next
// teardown. Start bypasses this method, so an effect torn down before its first frame keeps its
// number and the pending teardown still matches.
void EffectControl::StartEffect() {
  ++m_Use;
  m_TornDown = false;
  RunStartDuties();
}

void EffectControl::RestartEffect() {
  RestartChild();
  StartEffect();
}

void EffectControl::RunStartDuties() {
  if (LiveTime > 0) ServiceHost::StartTask(CoLiveTime(this, m_Use, LiveTime));
  // The shake waits on the effect itself, so a hidden effect has none.
  if (IBattleStageControl* battle = Services().GetBattleStage();
      battle && battle->HasGameCamera() && CameraShakeSetting.ShakePeriod > 0 && isActiveAndEnabled())
    StartCoroutine(CoCameraShake());
  // Binding goes first because ProcessCreateOnBone searches under whatever parent the effect has
  // afterwards.
  ProcessBindBone();
  ProcessCreateOnBone();
  if (Sound) Services().PlayEffectSound(Sound, gameObject());
}

engine::Task EffectControl::CoLiveTime(engine::Ref<EffectControl> effect, std::uint64_t use, float seconds) {
  co_yield engine::WaitForSeconds{seconds};
  EffectControl* alive = effect.get();
  // A timer of an earlier use leaves the effect's next use alone.
  if (Alive(alive) && alive->m_Use == use) DestoryEffect(alive);
}

engine::Task EffectControl::CoTeardown(engine::Ref<EffectControl> effect, std::uint64_t use) {
  co_yield engine::WaitForSeconds{kTeardownWait};
  EffectControl* e = effect.get();
  // Gone, or started again meanwhile (a collect-skill effect stays in its
  // map while it waits).
  if (!Alive(e) || e->m_Use != use) co_return;
  engine::GameObject* go = e->gameObject();
  if (IMissileControl* missile = e->m_ExplosionMissile.get()) {
    missile->GetCacheExplosionEffects().emplace_back(e);
    go->SetActive(false);
  } else if (ICharacterDamageControl* hit = e->m_HitOwnerCharacter.get()) {
    hit->GetCacheHitEffects().emplace_back(e);
    go->SetActive(false);
  } else if (e->m_CollectOwnerCharacter) {
    // Not stored anywhere: the character's map still holds the entry and finds it by name next
    // time.
    go->SetActive(false);
  } else {
    engine::Destroy(go);
  }
}

engine::Task EffectControl::CoCameraShake() {
  co_yield engine::WaitForSeconds{CameraShakeTime};
  // Looked up again because the battle may have ended during the delay.
  if (IBattleStageControl* battle = Services().GetBattleStage())
    battle->StartShake(CameraShakeSetting.Vector, CameraShakeSetting.Frequency, CameraShakeSetting.ShakePeriod);
}

void EffectControl::StopEffect() {
  if (m_ExplosionMissile || m_OwnerMissile || m_HitOwnerCharacter) StopChild();
  if (!_DefaultScale) return;
  transform()->SetLocalScale(*_DefaultScale);
  // Ends a camera shake that is still waiting. The life timer and the teardown wait run on
  // ServiceHost and are not touched.
  StopAllCoroutines();
}

EffectControl::Parts& EffectControl::GetParts() {
  // A part added under the effect after the first call is not reached, since the lists are not
  // rebuilt.
  if (!m_Parts) {
    engine::GameObject& root = *gameObject();
    m_Parts = Parts{Gather<engine::CurveAnimation>(root), Gather<engine::ParticleSystem>(root),
                    Gather<XMotionTrail>(root), Gather<engine::Animation>(root), Gather<engine::AudioSource>(root)};
  }
  return *m_Parts;
}

void EffectControl::RestartChild() {
  Parts& parts = GetParts();
  for (auto& curve : parts.CurveAnimations)
    if (curve) {
      curve->Reset();
      curve->Resume();
    }
  // Each system is in the list, so none plays its children again.
  for (auto& particles : parts.ParticleSystems)
    if (particles) particles->Play(false);
  for (auto& trail : parts.XMotionTrails)
    if (trail) trail->m_turnOn = true;
  for (auto& animation : parts.AllAnimations)
    if (animation) animation->Play();
  for (auto& audio : parts.AudioSources)
    if (audio) {
      // Undoes StopAudio, which would otherwise leave a restarted effect silent.
      audio->mute = false;
      audio->Play();
    }
}

void EffectControl::StopChild() {
  Parts& parts = GetParts();
  for (auto& curve : parts.CurveAnimations)
    if (curve) curve->Pause();
  for (auto& particles : parts.ParticleSystems)
    if (particles) particles->Stop(false);
  for (auto& trail : parts.XMotionTrails)
    if (trail) trail->m_turnOn = false;
  for (auto& animation : parts.AllAnimations)
    if (animation) animation->Stop();
}

void EffectControl::StopAudio() {
  for (auto& audio : GetParts().AudioSources)
    if (audio) audio->mute = true;
}

void EffectControl::ScaleParticle(float effectScale, float modelScale) {
  if (!IsScaleByModel && !IsFollowByEffectScale) return;
  if (!_DefaultScale) _DefaultScale = transform()->localScale();
  // Multiplies the remembered size and not the current one: a default of 2 with a model scale of
  // 1.5 gives 3 however often this is called.
  transform()->SetLocalScale(*_DefaultScale * (IsFollowByEffectScale ? effectScale : modelScale));
}

void EffectControl::SetCache() {
  auto* selfDestruct = GetComponent<engine::TimedSelfDestruct>();
  if (!selfDestruct) return;
  selfDestruct->set_enabled(false);
  // Replaces the authored value, so a LiveTime of 9 beside a lifeTime of 1 becomes 1. It takes
  // effect at the next start; a timer already running keeps its seconds.
  LiveTime = selfDestruct->lifeTime;
}

void EffectControl::SetExplosionCache(IMissileControl* missile) {
  m_ExplosionMissile = missile;
  SetCache();
}

void EffectControl::SetHitCharacterCache(ICharacterDamageControl* character) {
  m_HitOwnerCharacter = character;
  SetCache();
}

engine::Transform* EffectControl::FindBoneUnderParent(const std::string& boneName) const {
  engine::Transform* parent = transform()->parent();
  if (!parent) return nullptr;
  // The effect never binds to itself or its own parts.
  return FindActiveByName(parent, boneName, transform());
}

void EffectControl::ProcessBindBone() {
  engine::Transform* t = transform();
  if (!BindBoneName.empty()) {
    engine::Transform* bone = FindBoneUnderParent(BindBoneName);
    // A bone name settles the matter: when the bone is missing, the HP-bar height is not tried and
    // the effect stays where it was.
    if (!bone) return;
    t->SetParent(bone, true);
    t->SetLocalPosition(engine::Vector3::zero());
    t->SetLocalRotation(engine::Quaternion::identity());
    return;
  }
  // A height of 2 puts the effect at local (0, 1.5, 0), so x and z are replaced too.
  if (!BindHPBarHeight || !t->parent()) return;
  if (auto* character = t->parent()->gameObject()->GetComponent<ICharacterControl>())
    t->SetLocalPosition({0, 0.75f * character->GetBloodUIHeight(), 0});
}

void EffectControl::ProcessCreateOnBone() {
  if (CreateOnBoneName.empty()) return;
  engine::Transform* bone = FindBoneUnderParent(CreateOnBoneName);
  if (!bone) return;
  engine::Transform* t = transform();
  t->SetPosition(bone->position());
  // With the bone's rotation on the left, the extra turn is made about the bone's own axes.
  if (IsRefrenceBoneRotation) t->SetRotation(bone->rotation() * engine::Quaternion::Euler(RefrenceBoneRotation));
  // The shift is measured in the parent's space from the bone.
  t->SetLocalPosition(t->localPosition() + ShiftPosition);
}

void EffectControl::PlaceAtTarget(engine::GameObject* target, bool bind) {
  engine::Transform* t = transform();
  // Without a target the effect has no parent here, so no bone is found and the shift is applied
  // in world space.
  if (target) t->SetParent(target->transform(), true);
  ProcessBindBone();
  t->SetLocalPosition(t->localPosition() + ShiftPosition);
  // The world pose is kept, so the effect remains where binding and shift put it and stops
  // following the target.
  if (target && !bind) t->SetParent(nullptr, true);
}
