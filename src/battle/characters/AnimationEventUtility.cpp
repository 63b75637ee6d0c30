#include "battle/characters/AnimationEventUtility.h"

#include "app/AppServices.h"
#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "battle/characters/CharacterAnimatorControl.h"
#include "battle/characters/CharacterControl.h"
#include "battle/characters/CharacterDamageControl.h"
#include "battle/characters/CharacterSkillControl.h"
#include "battle/characters/CharacterStatusControl.h"
#include "battle/characters/CheckConditionControl.h"
#include "battle/characters/FlashControl.h"
#include "battle/characters/GNetCharacter.h"
#include "battle/characters/MissileControl.h"
#include "battle/hud/BloodControl.h"
#include "battle/model/SkillStaticData.h"
#include "battle/model/SkillTriggerStaticData.h"
#include "battle/model/StatusData.h"
#include "battle/model/StatusStaticData.h"
#include "battle/scene/BattleStageControl.h"
#include "battle/scene/GameCameraControl.h"
#include "battle/scene/PostProcessingControl.h"
#include "engine/anim/AnimationEventHandlers.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "foundation/audio/AudioSourceControl.h"
#include "foundation/audio/OnSoundList.h"
#include "foundation/audio/SoundControl.h"
#include "foundation/core/MathHelper.h"
#include "foundation/effects/EffectControl.h"
#include "foundation/resources/FileSystem.h"
#include "hero/model/CharacterData.h"
#include "hero/model/CharacterStaticData.h"
#include "hero/model/RoleSoundStaticData.h"

#include <charconv>
#include <optional>
#include <variant>
#include <vector>

namespace {

using Self = AnimationEventUtility;

// The fields of a text argument; nullopt when one does not read as a number.
std::optional<std::vector<float>> Floats(std::string_view inText) {
  std::vector<float> fields;
  std::size_t start = 0;
  while (start <= inText.size()) {
    const std::size_t end = std::min(inText.find('_', start), inText.size());
    const std::string_view field = inText.substr(start, end - start);
    float value = 0;
    const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || ec != std::errc() || ptr != field.data() + field.size()) return std::nullopt;
    fields.push_back(value);
    start = end + 1;
  }
  return fields;
}

std::optional<float> FloatAt(std::string_view inText, std::size_t inIndex) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < inIndex; ++i) {
    start = inText.find('_', start);
    if (start == std::string_view::npos) return std::nullopt;
    ++start;
  }
  const std::size_t end = std::min(inText.find('_', start), inText.size());
  const std::string_view field = inText.substr(start, end - start);
  float value = 0;
  const auto [ptr, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (field.empty() || ec != std::errc() || ptr != field.data() + field.size()) return std::nullopt;
  return value;
}

template <class F>
auto WithCustomSetting(F&& inUse) {
  if (!GameControl::IsNotInit_ForBot())
    if (GameControl* game = GameControl::Instance(); game && game->CustomSetting) return inUse(*game->CustomSetting);
  CustomSetting defaults;
  return inUse(defaults);
}

bool SoundOn() { return engine::AudioListener::volume() != 0.0f; }

bool StoryShowRunning() {
  const auto& isShow = AppServices::Current().Screens.ShowPanelIsShow;
  return isShow && isShow();
}

template <class T>
T* ObjectOf(const engine::AnimationEvent& inEvent) {
  const auto* object = std::get_if<engine::Ref<engine::GameObject>>(&inEvent.objectReferenceParameter);
  if (!object || !*object) return nullptr;
  if constexpr (std::is_same_v<T, engine::GameObject>)
    return object->get();
  else
    return (*object)->GetComponent<T>();
}

engine::Task ProcessMotionBlur(engine::Ref<GameCameraControl> inCamera, float inSeconds) {
  float strength = 0.3f;
  const float endTime = engine::Time::time() + inSeconds;
  while (engine::Time::time() < endTime && !StoryShowRunning()) {
    co_yield engine::WaitForEndOfFrame{};
    if (!inCamera) co_return;
    strength = engine::Mathf::Lerp(strength, 1.5f, engine::Time::deltaTime() * 4.0f);
    inCamera->PostProcessingControl().ChromaticAberration(true, strength);
  }
  while (strength > 0.05f && !StoryShowRunning()) {
    co_yield engine::WaitForEndOfFrame{};
    if (!inCamera) co_return;
    strength = engine::Mathf::Lerp(strength, 0.0f, engine::Time::deltaTime() * 2.0f);
    inCamera->PostProcessingControl().ChromaticAberration(true, strength);
  }
  if (inCamera) inCamera->PostProcessingControl().ChromaticAberration(false, 0.0f);
}

engine::Task ProcessVisible(engine::Ref<CharacterControl> inCharacter, float inTime) {
  if (!inCharacter) co_return;
  inCharacter->set_Visible(false);
  co_yield engine::WaitForSeconds{inTime};
  if (inCharacter) inCharacter->set_Visible(true);
}

// The shared, empty finish callback of story shows.
const std::function<void(std::string)>& ShowFinished() {
  static const std::function<void(std::string)> finished = [](std::string) {};
  return finished;
}

}  // namespace

void AnimationEventUtility::RegisterHandlers() {
  using engine::AnimationEventHandlers;
  AnimationEventHandlers::Register<Self>("OnFireMissile", &Self::OnFireMissile);
  AnimationEventHandlers::Register<Self>("OnFireMissileLink", &Self::OnFireMissileLink);
  AnimationEventHandlers::Register<Self>("OnUseSkill", &Self::OnUseSkill);
  AnimationEventHandlers::Register<Self>("OnUseDeadSkill", &Self::OnUseDeadSkill);
  AnimationEventHandlers::Register<Self>("OnFireEffect", &Self::OnFireEffect);
  AnimationEventHandlers::Register<Self>("OnEffect", &Self::OnEffect);
  AnimationEventHandlers::Register<Self>("OnNoBindEffect", &Self::OnNoBindEffect);
  AnimationEventHandlers::Register<Self>("OnEffectLink", &Self::OnEffectLink);
  AnimationEventHandlers::Register<Self>("OnNoBindEffectLink", &Self::OnNoBindEffectLink);
  AnimationEventHandlers::Register<Self>("OnWarningEffect", &Self::OnWarningEffect);
  AnimationEventHandlers::Register<Self>("OnShake", &Self::OnShake);
  AnimationEventHandlers::Register<Self>("OnZoom", &Self::OnZoom);
  AnimationEventHandlers::Register<Self>("MotionBlur", &Self::MotionBlur);
  AnimationEventHandlers::Register<Self>("PlayerMotionBlur", &Self::PlayerMotionBlur);
  AnimationEventHandlers::Register<Self>("OnCameraAnimator", &Self::OnCameraAnimator);
  AnimationEventHandlers::Register<Self>("OnSound", &Self::OnSound);
  AnimationEventHandlers::Register<Self>("OnRoleSound", &Self::OnRoleSound);
  AnimationEventHandlers::Register<Self>("OnSoundLink", &Self::OnSoundLink);
  AnimationEventHandlers::Register<Self>("OnStatus", &Self::OnStatus);
  AnimationEventHandlers::Register<Self>("OnCallWave", &Self::OnCallWave);
  AnimationEventHandlers::Register<Self>("OnShow", &Self::OnShow);
  AnimationEventHandlers::Register<Self>("OnSetHidden", &Self::OnSetHidden);
  AnimationEventHandlers::Register<Self>("OnHideMainPlayer", &Self::OnHideMainPlayer);
  AnimationEventHandlers::Register<Self>("OnSetVisible", &Self::OnSetVisible);
  AnimationEventHandlers::Register<Self>("OnSetBloodHight", &Self::OnSetBloodHight);
  AnimationEventHandlers::Register<Self>("OnMaterial", &Self::OnMaterial);
  AnimationEventHandlers::Register<Self>("OnChangeAnimatorLink", &Self::OnChangeAnimatorLink);
  // A dying combatant's last skill, on the combatant's own object.
  engine::AnimationEventHandlers::Register<CharacterSkillControl>(
      "DeadSkillTriggerEvent", static_cast<void (CharacterSkillControl::*)(int)>(&CharacterSkillControl::DeadSkillTriggerEvent));
}

void AnimationEventUtility::Start() { FindCharacter(); }

CharacterControl* AnimationEventUtility::FindCharacter() {
  if (!CharacterControl) CharacterControl = GetComponentInChildren<::CharacterControl>(true);
  return CharacterControl.get();
}

bool AnimationEventUtility::CanShowEffect() const {
  const ::CharacterControl* owner = CharacterControl.get();
  if (!owner) return true;
  return WithCustomSetting([owner](::CustomSetting& setting) { return setting.CanShowEffect(owner); });
}

bool AnimationEventUtility::IsPartner() const {
  const BattleStageControl* battle = BattleStageControl::Instance();
  const ::CharacterControl* owner = CharacterControl.get();
  if (!battle || !owner) return false;
  const ::CharacterControl* hero = battle->MainPlayerControl.get();
  return hero && hero != owner && hero->Camp == owner->Camp;
}

void AnimationEventUtility::OnFireMissile(int inTriggerIndex) {
  ::CharacterControl* owner = CharacterControl.get();
  if (!IsEnable || !owner || !CheckConditionControl::CanUseSkill()) return;
  CharacterSkillControl* skills = owner->CharacterSkillControl.get();
  // A fire event of the skill before must not fire the next one's trigger.
  if (!skills || !skills->NowSkillStaticData || skills->IsSkillStarting()) return;
  skills->OnSkillTrigger(inTriggerIndex);
}

void AnimationEventUtility::OnFireMissileLink(const engine::AnimationEvent& inEvent) {
  ::CharacterControl* owner = CharacterControl.get();
  if (!IsEnable || !owner || !CheckConditionControl::CanUseSkill()) return;
  CharacterSkillControl* skills = owner->CharacterSkillControl.get();
  if (!skills || !skills->NowSkillStaticData) return;
  engine::GameObject* missile = ObjectOf<engine::GameObject>(inEvent);
  if (!missile || !missile->GetComponent<MissileControl>()) return;
  for (const SkillTriggerStaticData* trigger : skills->NowSkillStaticData->GetTriggerStaticDataList()) {
    if (trigger && trigger->MISSILE_NAME == missile->name()) {
      skills->OnSkillTrigger(trigger->INDEX);
      return;
    }
  }
}

void AnimationEventUtility::UseSkill(std::string_view inSkillID, bool inIgnoreCheck) {
  ::CharacterControl* owner = CharacterControl.get();
  if (!IsEnable || !owner || !CheckConditionControl::CanUseSkill()) return;
  CharacterSkillControl* skills = owner->CharacterSkillControl.get();
  const SkillStaticData* row = SkillStaticData::GetStaticData(std::string(inSkillID));
  if (!skills || !row) return;
  skills->UseSkill(UseSkillInfo(row->ID, owner->AttackDirection(row)), false, inIgnoreCheck);
}

void AnimationEventUtility::OnUseSkill(std::string_view inSkillID) { UseSkill(inSkillID, false); }

void AnimationEventUtility::OnUseDeadSkill(std::string_view inSkillID) { UseSkill(inSkillID, true); }

void AnimationEventUtility::OnFireEffect(int inEffectIndex) {
  ::CharacterControl* owner = FindCharacter();
  if (!IsEnable || !CanShowEffect() || !owner || !owner->CharacterSkillControl) return;
  owner->CharacterSkillControl->EffectTriggerEvent(static_cast<int32_t>(inEffectIndex), true);
}

void AnimationEventUtility::OnEffect(std::string_view inEffectName) {
  ::CharacterControl* owner = FindCharacter();
  if (!IsEnable || !CanShowEffect()) return;
  if (owner && owner->CharacterSkillControl)
    owner->CharacterSkillControl->EffectTriggerEvent(std::string(inEffectName), true);
  else
    EffectControl::ProcessEffect(std::string(inEffectName), gameObject(), true, nullptr);
}

void AnimationEventUtility::OnNoBindEffect(std::string_view inEffectName) {
  ::CharacterControl* owner = FindCharacter();
  if (!IsEnable || !CanShowEffect()) return;
  if (owner && owner->CharacterSkillControl)
    owner->CharacterSkillControl->EffectTriggerEvent(std::string(inEffectName), false);
  else
    EffectControl::ProcessEffect(std::string(inEffectName), gameObject(), false, nullptr);
}

void AnimationEventUtility::OnEffectLink(const engine::AnimationEvent& inEvent) {
  ::CharacterControl* owner = FindCharacter();
  if (!IsEnable || !CanShowEffect()) return;
  EffectControl* prefab = ObjectOf<EffectControl>(inEvent);
  if (!prefab) return;
  engine::GameObject* made = EffectControl::ProcessEffectByPrefab(prefab, gameObject(), true);
  if (made && owner && owner->CharacterSkillControl)
    if (EffectControl* effect = made->GetComponent<EffectControl>())
      effect->ScaleParticle(owner->ParticleScale(), owner->ModelScale);
}

void AnimationEventUtility::OnNoBindEffectLink(const engine::AnimationEvent& inEvent) {
  ::CharacterControl* owner = FindCharacter();
  if (!IsEnable || !CanShowEffect() || !owner) return;
  EffectControl* prefab = ObjectOf<EffectControl>(inEvent);
  if (!prefab) return;
  if (owner->CharacterSkillControl) {
    engine::GameObject* made = owner->CharacterSkillControl->EffectTriggerEventByPrefab(prefab, false);
    if (EffectControl* effect = made ? made->GetComponent<EffectControl>() : nullptr)
      effect->ScaleParticle(owner->ParticleScale(), owner->ModelScale);
  } else {
    EffectControl::ProcessEffectByPrefab(prefab, gameObject(), false);
  }
}

void AnimationEventUtility::OnWarningEffect(std::string_view inArguments) {
  ::CharacterControl* owner = FindCharacter();
  if (!owner || !IsEnable) return;
  CharacterSkillControl* skills = owner->CharacterSkillControl.get();
  if (!skills || !skills->NowSkillStaticData) return;
  const auto fields = Floats(inArguments);
  if (!fields || fields->size() < 3) return;
  const int32_t index = static_cast<int32_t>((*fields)[0]);
  const float size = (*fields)[1];
  const float angle = (*fields)[2];
  const SkillTriggerStaticData* trigger = skills->NowSkillStaticData->GetTriggerStaticData(index);
  if (!trigger || trigger->WARNINGEFFECT.empty()) return;
  if (!WithCustomSetting([](::CustomSetting& setting) { return setting.IsShowEffect(); })) return;
  std::string_view path;
  if (trigger->WARNINGEFFECT == WarningCircle)
    path = WarningCircleProjector;
  else if (trigger->WARNINGEFFECT == WarningFan)
    path = WarningFanProjector;
  else
    return;
  const engine::Vector3 position = skills->GetMissilePos(index);
  const engine::Ref<CharacterSkillControl> parent(skills);
  FileSystem::Instance().LoadGameObjectAsync(std::string(path), [parent, position, size, angle](engine::GameObject* inTemplate) {
    if (!inTemplate || !parent) return;
    // Turned to look down onto the ground.
    engine::GameObject* warning =
        FileSystem::InstantiateObject(inTemplate, position, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    if (!warning) return;
    EffectControl* effect = warning->GetComponent<EffectControl>();
    if (!effect) effect = warning->AddComponent<EffectControl>();
    effect->LiveTime = WarningLiveTime;
    if (engine::Projector* projector = warning->GetComponentInChildren<engine::Projector>(true))
      projector->orthographicSize = size;
    warning->transform()->SetParent(parent->transform());
    const engine::Vector3 local = warning->transform()->localEulerAngles();
    warning->transform()->SetLocalEulerAngles({local.x, angle, local.z});
  });
}

void AnimationEventUtility::OnShake(std::string_view inArguments) {
  FindCharacter();
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!IsEnable || !battle) return;
  const auto fields = Floats(inArguments);
  if (!fields || fields->size() < 2) return;
  battle->StartShake({0.0f, (*fields)[0], 0.0f}, 70.0f, (*fields)[1]);
}

void AnimationEventUtility::OnZoom(std::string_view inArguments) {
  ::CharacterControl* owner = FindCharacter();
  if (!WithCustomSetting([](::CustomSetting& setting) { return setting.AnimationZoom(); }) || !IsEnable) return;
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->GameCameraControl || !owner || battle->MainPlayerControl.get() != owner) return;
  const auto time = FloatAt(inArguments, 0);
  const auto length = FloatAt(inArguments, 1);
  if (!time || !length) return;
  // The build's camera distances stand in for what the event leaves out.
  const auto& defaults = MiscSetting::Instance().CameraSetting;
  const float height = FloatAt(inArguments, 2).value_or(defaults.Height);
  const float offset = FloatAt(inArguments, 3).value_or(defaults.TargetOffset);
  battle->GameCameraControl->SetKeyCameraControl(*time, *length, height, offset);
}

void AnimationEventUtility::StartMotionBlur(float inSeconds) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->GameCameraControl) return;
  battle->StartCoroutine(ProcessMotionBlur(battle->GameCameraControl, inSeconds));
}

void AnimationEventUtility::MotionBlur(float inSeconds) {
  const ::CharacterControl* owner = FindCharacter();
  if (!IsEnable || !BattleStageControl::Instance()) return;
  if (owner && owner->GNetCharacter && owner->GNetCharacter->NetCharacterType() == ENetCharacterType::RemotePlayer)
    return;
  StartMotionBlur(inSeconds);
}

void AnimationEventUtility::PlayerMotionBlur(float inSeconds) {
  const ::CharacterControl* owner = FindCharacter();
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !owner || battle->MainPlayerControl.get() != owner) return;
  MotionBlur(inSeconds);
}

void AnimationEventUtility::OnCameraAnimator(const engine::AnimationEvent& inEvent) {
  const BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->MainPlayerControl || battle->MainPlayerControl->gameObject() != gameObject()) return;
  engine::GameObject* prefab = ObjectOf<engine::GameObject>(inEvent);
  if (!prefab) return;
  if (engine::GameObject* made = FileSystem::InstantiateObject(prefab))
    made->transform()->SetParent(transform(), false);
}

void AnimationEventUtility::OnSound(std::string_view inSoundNames) {
  if (!SoundOn() || !IsEnable || IsPartner()) return;
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start <= inSoundNames.size()) {
    const std::size_t end = std::min(inSoundNames.find(',', start), inSoundNames.size());
    names.emplace_back(inSoundNames.substr(start, end - start));
    start = end + 1;
  }
  const std::string& name = names[static_cast<std::size_t>(MathHelper::RandomInt(0, static_cast<int>(names.size())))];
  SoundControl* sounds = SoundControl::Instance();
  if (!sounds) return;
  if (::CharacterControl* owner = CharacterControl.get())
    StartCoroutine(sounds->CoPlayCharacterSound(name, owner));
  else
    sounds->PlaySound(name, gameObject());
}

void AnimationEventUtility::OnRoleSound(std::string_view inTrigger) {
  ::CharacterControl* owner = CharacterControl.get();
  if (!SoundOn() || !IsEnable || IsPartner() || !owner || !owner->CharacterData) return;
  const CharacterStaticData* character = owner->CharacterData->CharacterStaticData();
  if (!character) return;
  const RoleSoundStaticData* row = RoleSoundStaticData::GetStaticData(character->ID, inTrigger);
  if (!row) return;
  const std::string path = row->GetRandomSound(*character);
  if (path.empty()) return;
  const engine::Ref<::CharacterControl> target(owner);
  FileSystem::Instance().LoadGameObjectAsync(path, [target](engine::GameObject* inTemplate) {
    if (!target || !inTemplate) return;
    if (engine::AudioSource* source = inTemplate->GetComponent<engine::AudioSource>())
      target->CharacterSoundControl.Play(source);
  });
}

void AnimationEventUtility::OnSoundLink(const engine::AnimationEvent& inEvent) {
  if (!SoundOn() || !IsEnable || IsPartner()) return;
  const auto& object = inEvent.objectReferenceParameter;
  const auto* clip = std::get_if<std::shared_ptr<engine::AudioClip>>(&object);
  const auto* prefab = std::get_if<engine::Ref<engine::GameObject>>(&object);
  if ((clip && *clip) || (prefab && *prefab)) StartCoroutine(ProcessSoundLink(object));
}

void AnimationEventUtility::PlaySourceTemplate(engine::AudioSource* inSource) {
  if (::CharacterControl* owner = CharacterControl.get()) {
    owner->CharacterSoundControl.Play(inSource);
  } else if (SoundControl* sounds = SoundControl::Instance()) {
    AudioSourceControl::CreateAudioSource(inSource, sounds->gameObject());
  }
}

engine::Task AnimationEventUtility::ProcessSoundLink(engine::AnimationEventObject inObject) {
  SoundControl* sounds = SoundControl::Instance();
  if (!sounds) co_return;
  engine::GameObject* at = CharacterControl ? gameObject() : nullptr;
  if (const auto* clip = std::get_if<std::shared_ptr<engine::AudioClip>>(&inObject)) {
    sounds->PlaySound(*clip, at);
    co_return;
  }
  const auto* prefabRef = std::get_if<engine::Ref<engine::GameObject>>(&inObject);
  engine::GameObject* prefab = prefabRef ? prefabRef->get() : nullptr;
  if (!prefab) co_return;
  if (engine::AudioSource* source = prefab->GetComponent<engine::AudioSource>()) {
    PlaySourceTemplate(source);
    co_return;
  }
  engine::Ref<OnSoundList> list(prefab->GetComponent<OnSoundList>());
  if (!list) {
    const std::string path = std::string(SoundListFolder) + prefab->name();
    engine::Log::Warningf("{}: SoundList( {} ) script missing... Reload path: {}", name(), prefab->name(), path);
    engine::GameObject* reloaded = nullptr;
    co_yield FileSystem::Instance().CoLoadGameObjectAsync(path, [&reloaded](engine::GameObject* got) { reloaded = got; });
    if (reloaded) list = reloaded->GetComponent<OnSoundList>();
    if (!list) co_return;
  }
  if (!list->SourceList.empty()) {
    const auto pick = static_cast<std::size_t>(MathHelper::RandomInt(0, static_cast<int>(list->SourceList.size())));
    if (engine::AudioSource* source = list->SourceList[pick].get()) {
      engine::Log::Infof("{}: PlaySound( {} ) as AudioSource", name(), source->gameObject()->name());
      PlaySourceTemplate(source);
    }
    co_return;
  }
  if (!list->SoundList.empty()) {
    const auto pick = static_cast<std::size_t>(MathHelper::RandomInt(0, static_cast<int>(list->SoundList.size())));
    if (const std::shared_ptr<engine::AudioClip>& clip = list->SoundList[pick]) {
      engine::Log::Infof("{}: PlaySound( {} ) as AudioClip", name(), clip->name);
      if (SoundControl* now = SoundControl::Instance()) now->PlaySound(clip, CharacterControl ? gameObject() : nullptr);
    }
  }
}

void AnimationEventUtility::OnStatus(std::string_view inStatusID) {
  ::CharacterControl* owner = FindCharacter();
  if (!CheckConditionControl::CanUseSkill() || inStatusID.empty() || !owner || !owner->CharacterStatusControl) return;
  const std::string id(inStatusID);
  if (!StatusStaticData::GetStaticData(id)) return;
  owner->CharacterStatusControl->AddStatusWithNetSync(
      std::make_shared<StatusData>(engine::Ref<engine::Component>(owner), id, std::string()));
}

void AnimationEventUtility::OnCallWave(std::string_view inWaveName) {
  if (!IsEnable || !BattleStageControl::IsBattleGameing()) return;
  if (BattleStageControl* battle = BattleStageControl::Instance()) battle->CallWave(std::string(inWaveName));
}

void AnimationEventUtility::OnShow(std::string_view inShowID) {
  const std::string id(inShowID);
  // The story dialogue fills these hooks; until it is there no show starts.
  if (!Services.HasShowData || !Services.HasShowData(id) || !Services.BeginShow) return;
  Services.BeginShow(id, ShowFinished());
}

void AnimationEventUtility::OnSetHidden(float inTime) {
  if (inTime == 0.0f) {
    engine::Log::Errorf("[AnimationEventUtility] '{}': OnSetHidden with a time of 0", gameObject()->name());
    return;
  }
  ::CharacterControl* owner = FindCharacter();
  if (!IsEnable || !owner) return;
  // A body that may not cast is hidden only by the one-second hide.
  if (owner->CharacterStatusControl && !owner->CharacterStatusControl->CanUseSkill && inTime != 1.0f) return;
  float time = inTime;
  if (owner->CharacterData) {
    const float current = owner->CharacterData->Attr.ATK_SPEED();
    const CharacterStaticData* character = owner->CharacterData->CharacterStaticData();
    if (current != 0.0f && character) time = (character->AttributeStaticData().ATK_SPEED + 1.0f) * time / current;
  }
  StopCoroutine(m_VisibleTask);
  m_VisibleTask = StartCoroutine(ProcessVisible(engine::Ref<::CharacterControl>(owner), time));
}

void AnimationEventUtility::OnHideMainPlayer(float inTime) {
  BattleStageControl* battle = BattleStageControl::Instance();
  if (!battle || !battle->MainPlayerControl) return;
  battle->StartCoroutine(ProcessVisible(battle->MainPlayerControl, inTime));
}

void AnimationEventUtility::OnSetVisible() {
  ::CharacterControl* owner = CharacterControl.get();
  if (!owner) return;
  std::string clip;
  if (engine::Animator* animator = GetComponent<engine::Animator>()) {
    const auto playing = animator->GetCurrentAnimatorClipInfo(0);
    if (!playing.empty() && playing.front().clip) clip = playing.front().clip->name;
  }
  engine::Log::Errorf("{}:{} > OnSetVisible (  )", name(), clip);
}

void AnimationEventUtility::OnSetBloodHight(float inHeight) {
  ::CharacterControl* owner = FindCharacter();
  if (!owner || !owner->BloodUI) return;
  owner->BloodUIHeight = inHeight;
  BattleStageControl* battle = BattleStageControl::Instance();
  GameCameraControl* camera = battle ? battle->GameCameraControl.get() : nullptr;
  // The camera takes the new height when its target is set again.
  if (camera && camera->FocusTarget() == owner) camera->set_FocusTarget(owner);
}

void AnimationEventUtility::OnMaterial(const engine::AnimationEvent& inEvent) {
  const auto* material = std::get_if<std::shared_ptr<engine::Material>>(&inEvent.objectReferenceParameter);
  ::CharacterControl* owner = CharacterControl.get();
  if (!material || !*material || !owner || !owner->CharacterDamageControl) return;
  ::FlashControl* flash = owner->CharacterDamageControl->FlashControl();
  if (!flash) return;
  for (auto& entry : flash->RendererMap()) {
    engine::Renderer* renderer = entry.Renderer.get();
    if (!renderer) continue;
    renderer->set_materials(std::vector<std::shared_ptr<engine::Material>>(renderer->sharedMaterials.size(), *material));
  }
}

void AnimationEventUtility::OnChangeAnimatorLink(const engine::AnimationEvent& inEvent) {
  ::CharacterControl* owner = FindCharacter();
  const auto* table =
      std::get_if<std::shared_ptr<engine::RuntimeAnimatorController>>(&inEvent.objectReferenceParameter);
  if (!owner || !table || !*table) return;
  ::CharacterAnimatorControl* driver = owner->CharacterAnimatorControl();
  if (!driver) return;
  driver->SetDefaultAnimatorControl(*table);
  if (engine::Animator* animator = driver->Animator()) animator->Play("Idle", 0);
}
