#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "foundation/core/HookRegistry.h"

#include <boost/describe.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class CharacterControl;
namespace engine {
class AudioSource;
}

// The receiver of clip events on an animated object: a combatant's model, or
// a breakable's break animation (which adds one). Clip data names the
// operation to call; only the operations registered in RegisterHandlers can
// be reached, and a name nobody registered is logged by the animator and
// dropped.
//
// Each operation checks the battle situation (combatant, battle running,
// user settings, controlled hero) and hands the work to the skill, status,
// camera, sound and effect parts; a check that fails makes the event do
// nothing. Text arguments with several fields separate them by "_".
//
// The receiver keeps no state besides its combatant. Its sound and
// visibility tasks end with it; the blur and the controlled-hero hide run on
// the battle root and outlive it. Main thread only.
class AnimationEventUtility : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AnimationEventUtility";
  // The ground warnings by a trigger row's WARNINGEFFECT.
  static constexpr std::string_view WarningCircle = "FX_Warning_circle";
  static constexpr std::string_view WarningFan = "FX_Warning_fan";
  static constexpr std::string_view WarningCircleProjector = "Projector/WarningProjector";
  static constexpr std::string_view WarningFanProjector = "Projector/WarningProjector_2";
  static constexpr float WarningLiveTime = 1.5f;
  // Sound templates an object argument without a sound list is reloaded from.
  static constexpr std::string_view SoundListFolder = "Sound/player/";

  // The story shows, which come with their own work (whether one runs is
  // AppServices' ShowPanelIsShow). Absent: no show row exists.
  struct Hooks {
    // DialogStaticData.GetShowData: whether the show id has a row.
    std::function<bool(const std::string& inShowID)> HasShowData;
    // ShowPanel.BeginShow with the show's row and the finish callback.
    std::function<void(const std::string& inShowID, std::function<void(std::string)> inFinishCallback)> BeginShow;
  };
  static inline Hooks Services;
  static void ResetForTests() { Services = {}; }

  AnimationEventUtility() = default;
  // A copy keeps the template's switch and finds its own combatant.
  AnimationEventUtility(const AnimationEventUtility& other) : Behaviour(other), IsEnable(other.IsEnable) {}

  // The master switch of most events; set in templates.
  bool IsEnable = true;
  // The combatant on this object or below, or none (a breakable).
  engine::Ref<::CharacterControl> CharacterControl;

  // The fixed table of operations clip events may call, for this receiver
  // and the combatant's DeadSkillTriggerEvent.
  static void RegisterHandlers();

  // The blur of the battle camera for that many seconds, run on the battle
  // root; nothing without a battle or its camera. The battle input's debug
  // key calls it.
  static void StartMotionBlur(float inSeconds);

  void OnFireMissile(int inTriggerIndex);
  void OnFireMissileLink(const engine::AnimationEvent& inEvent);
  void OnUseSkill(std::string_view inSkillID);
  void OnUseDeadSkill(std::string_view inSkillID);
  void OnFireEffect(int inEffectIndex);
  void OnEffect(std::string_view inEffectName);
  void OnNoBindEffect(std::string_view inEffectName);
  void OnEffectLink(const engine::AnimationEvent& inEvent);
  void OnNoBindEffectLink(const engine::AnimationEvent& inEvent);
  // "index_size_angle"
  void OnWarningEffect(std::string_view inArguments);
  // "amplitude_period"
  void OnShake(std::string_view inArguments);
  // "time_length[_height[_targetOffset]]"
  void OnZoom(std::string_view inArguments);
  void MotionBlur(float inSeconds);
  void PlayerMotionBlur(float inSeconds);
  void OnCameraAnimator(const engine::AnimationEvent& inEvent);
  // Names joined by ",".
  void OnSound(std::string_view inSoundNames);
  void OnRoleSound(std::string_view inTrigger);
  void OnSoundLink(const engine::AnimationEvent& inEvent);
  void OnStatus(std::string_view inStatusID);
  void OnCallWave(std::string_view inWaveName);
  void OnShow(std::string_view inShowID);
  void OnSetHidden(float inTime);
  void OnHideMainPlayer(float inTime);
  void OnSetVisible();
  void OnSetBloodHight(float inHeight);
  void OnMaterial(const engine::AnimationEvent& inEvent);
  void OnChangeAnimatorLink(const engine::AnimationEvent& inEvent);

 protected:
  void Start() override;

 private:
  // The kept combatant, looked for again on this object and below while
  // there is none.
  ::CharacterControl* FindCharacter();
  bool CanShowEffect() const;
  bool IsPartner() const;
  void UseSkill(std::string_view inSkillID, bool inIgnoreCheck);
  void ProcessEffectLink(const engine::AnimationEvent& inEvent, bool inIsBind);
  engine::Task ProcessSoundLink(engine::AnimationEventObject inObject);
  void PlaySourceTemplate(engine::AudioSource* inSource);

  std::weak_ptr<engine::TaskState> m_VisibleTask;
};
BOOST_DESCRIBE_STRUCT(AnimationEventUtility, (engine::Behaviour), (IsEnable))
BOOST_DESCRIBE_STRUCT(AnimationEventUtility::Hooks, (), (HasShowData, BeginShow))
GAME_HOOKS(AnimationEventUtility, Services);
