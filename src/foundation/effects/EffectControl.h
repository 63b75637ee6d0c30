#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Animation.h"
#include "engine/render/CurveAnimation.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/ui/XMotionTrail.h"
#include "engine/runtime/Task.h"
#include "foundation/effects/CameraShakeSetting.h"
#include "foundation/effects/ICharacterControl.h"
#include "foundation/effects/IMissileControl.h"
#include "foundation/effects/InterfaceRef.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every visual effect of the game is a template object carrying this
// component; the static operations make effects from a template at hand or by
// name ("Effect/" + name), at a position or at a target, optionally on a
// bone, shifted, scaled by a character's scales, timed, torn down after a
// short wait and recycled through caches that missiles and characters own.
//
// While the player's effect switch is off (EffectServices::IsShowEffect) no
// new effect is made: the template and by-name forms answer none (at once for
// the by-name ones), except a missile's own object (canIgnore false); hit and
// collect-skill effects still come back from their caches; effects that exist
// are left alone, and a torn-down effect still leaves its DestroyEffect.
//
// An effect starts itself in its first frame (StartEffect: life timer, camera
// shake, bone binding and placement, sound); an effect taken back from a
// cache is active already and is started again with RestartChild and
// StartEffect (RestartEffect). Each start begins a new use. A teardown is
// taken once per use: a second one while the effect waits or sits in its
// cache is ignored, and a life timer or teardown wait left over from an
// earlier use does nothing to the effect's next one. The life timer and the
// teardown wait run on the application object (ServiceHost), so they outlive
// the effect's own tasks; the camera-shake wait runs on the effect.
//
// Caches hold handles: an entry whose effect was destroyed (its character's
// scene went, say) is skipped when the cache is taken from.
//
// Main thread only. The by-name operations answer through callbacks that may
// run before the call returns (template cached) or frames later.
class EffectControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "EffectControl";
  // The teardown's wait before the effect goes back to its cache or is
  // destroyed, in seconds of game time.
  static constexpr float kTeardownWait = 0.2f;

  EffectControl() = default;
  // A copy has the authored fields; its run-time state starts afresh.
  EffectControl(const EffectControl& other);

  // The template this effect was copied from (CreateEffectByPrefab).
  engine::Ref<EffectControl> m_Prefab;

  // Authored on the template.
  // Above 0: the effect is torn down that long (game time) after each start.
  float LiveTime = 0;
  // A bone under the effect's parent to attach the effect to.
  std::string BindBoneName;
  // Added to the local position after a placement at a target or a bone.
  engine::Vector3 ShiftPosition;
  // Played through the sound control at each start.
  std::shared_ptr<engine::AudioClip> Sound;
  // Without a bone name: sit at 0.75 of the parent character's HP-bar height.
  bool BindHPBarHeight = false;
  ::CameraShakeSetting CameraShakeSetting;
  // Delay from the start to the camera shake, seconds of game time.
  float CameraShakeTime = 0;
  // A bone under the effect's parent at which the effect is placed, without
  // being attached to it.
  std::string CreateOnBoneName;
  // With CreateOnBoneName: also take the bone's rotation, turned further by
  // RefrenceBoneRotation (Euler degrees).
  bool IsRefrenceBoneRotation = false;
  engine::Vector3 RefrenceBoneRotation;
  bool IsScaleByModel = true;
  // Wins over IsScaleByModel.
  bool IsFollowByEffectScale = false;
  // Copied in the effect's place when it is torn down.
  engine::Ref<EffectControl> DestroyEffect;

  // Run-time state.
  // The missile that carries this effect as one of its own parts.
  InterfaceRef<IMissileControl> m_OwnerMissile;
  // Set at the first teardown and never cleared; characters that hide their
  // renderers tear such effects down instead of toggling them.
  bool IsWaitForDestory = false;
  // The local scale before any scaling, remembered once.
  std::optional<engine::Vector3> _DefaultScale;
  // At most one of the three owners is set; teardown tests them in this
  // order.
  InterfaceRef<IMissileControl> m_ExplosionMissile;
  InterfaceRef<ICharacterDamageControl> m_HitOwnerCharacter;
  InterfaceRef<ICharacterDamageControl> m_CollectOwnerCharacter;

  // canIgnore true.
  static EffectControl* CreateEffectByPrefab(EffectControl* prefab, engine::Vector3 position,
                                             engine::Quaternion rotation, engine::GameObject* parent);
  // A new active copy of the template at the position and rotation (relative
  // to the parent when there is one), or none: no template, or the switch
  // off and canIgnore set.
  static EffectControl* CreateEffectByPrefab(EffectControl* prefab, engine::Vector3 position,
                                             engine::Quaternion rotation, bool canIgnore, engine::GameObject* parent);
  // A new effect placed at the target (bone binding, shift) and left there
  // unless `bind`; its object, or none.
  static engine::GameObject* ProcessEffectByPrefab(EffectControl* prefab, engine::GameObject* target, bool bind);
  // Makes the effect of that name once its template is there; none to the
  // callback when there is none. Without a callback the template is loaded
  // and nothing is made.
  static void CreateEffect(const std::string& name, engine::Vector3 position, engine::Quaternion rotation,
                           std::function<void(EffectControl*)> callback);
  // The by-name ProcessEffectByPrefab; the effect's object takes the name.
  static void ProcessEffect(const std::string& name, engine::GameObject* target, bool bind,
                            std::function<void(engine::GameObject*)> callback);
  // The EffectControl of the template "Effect/" + name, or none.
  static void GetPrefab(const std::string& name, std::function<void(EffectControl*)> callback);
  // Shows the character's own hit effect at the position, from its cache
  // when one waits there; the template argument is not used. The effect
  // shown, or none.
  static EffectControl* CreateHitEffect(EffectControl* prefab, engine::Vector3 position, engine::Quaternion rotation,
                                        ICharacterControl* character);
  // Shows the character's collect-skill effect of that name, restarting the
  // one it has when it has one. The callback is called only for an empty
  // name, with none.
  static void CreateCollectSkillEffect(const std::string& name, ICharacterControl* character,
                                       std::function<void(engine::GameObject*)> callback);
  // Tears the effect down: stop, DestroyEffect, and kTeardownWait later back
  // to its owner's cache or destroyed. Once per use.
  static void DestoryEffect(EffectControl* effect);
  // The last live entry of an owner's cache, taken out of it; the destroyed
  // entries passed on the way are dropped.
  static EffectControl* TakeFromCache(std::vector<engine::Ref<EffectControl>>& cache);

  // The start duties; begins a new use.
  void StartEffect();
  // RestartChild, then StartEffect.
  void RestartEffect();
  // Stops the animated parts of a missile- or hit-owned effect, and with a
  // remembered default scale restores it and stops the effect's own tasks.
  void StopEffect();
  void RestartChild();
  void StopChild();
  void StopAudio();
  void ScaleParticle(float effectScale, float modelScale);
  // Recyclable: the toolkit's self-destruct is switched off and its life
  // time becomes LiveTime.
  void SetCache();
  void SetExplosionCache(IMissileControl* missile);
  void SetHitCharacterCache(ICharacterDamageControl* character);
  void ProcessBindBone();
  void ProcessCreateOnBone();

  // Templates may name EffectControl (with the engine's render and audio
  // components effects carry). Safe to call more than once.
  static void RegisterComponents();

 protected:
  void Start() override;

 private:
  // The animated parts under the effect, inactive ones included, gathered on
  // first use and kept.
  struct Parts {
    std::vector<engine::Ref<engine::CurveAnimation>> CurveAnimations;
    std::vector<engine::Ref<engine::ParticleSystem>> ParticleSystems;
    std::vector<engine::Ref<XMotionTrail>> XMotionTrails;
    std::vector<engine::Ref<engine::Animation>> AllAnimations;
    std::vector<engine::Ref<engine::AudioSource>> AudioSources;
  };
  Parts& GetParts();

  void RunStartDuties();
  // Parent to the target, bind to the bone, shift, and off the target again
  // unless `bind`.
  void PlaceAtTarget(engine::GameObject* target, bool bind);
  engine::Transform* FindBoneUnderParent(const std::string& boneName) const;

  static engine::Task CoLiveTime(engine::Ref<EffectControl> effect, std::uint64_t use, float seconds);
  static engine::Task CoTeardown(engine::Ref<EffectControl> effect, std::uint64_t use);
  engine::Task CoCameraShake();

  std::optional<Parts> m_Parts;
  // Counts the uses (starts) of this effect object; the timers of one use
  // carry its number.
  std::uint64_t m_Use = 0;
  // Torn down in the current use (waiting, cached or hidden).
  bool m_TornDown = false;
};
BOOST_DESCRIBE_STRUCT(EffectControl, (engine::Behaviour),
                      (LiveTime, BindBoneName, ShiftPosition, Sound, BindHPBarHeight, CameraShakeSetting,
                       CameraShakeTime, CreateOnBoneName, IsRefrenceBoneRotation, RefrenceBoneRotation, IsScaleByModel,
                       IsFollowByEffectScale, DestroyEffect))
