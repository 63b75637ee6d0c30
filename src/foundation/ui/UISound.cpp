#include "foundation/ui/UISound.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"
#include "foundation/core/ServiceHost.h"
#include "foundation/resources/FileSystem.h"

std::map<std::uint64_t, engine::Ref<engine::AudioSource>>& UISound::_Audios() {
  static std::map<std::uint64_t, engine::Ref<engine::AudioSource>> audios;
  return audios;
}

void UISound::ResetForTests() { _Audios().clear(); }

engine::AudioSource* UISound::LiveCopy(const engine::AudioSource* inTemplate) {
  if (!inTemplate) return nullptr;
  auto it = _Audios().find(inTemplate->GetInstanceID());
  if (it == _Audios().end()) return nullptr;
  engine::AudioSource* copy = it->second.get();
  // A copy marked for destruction is as good as gone: it will not finish
  // the frame.
  return copy && !copy->gameObject()->IsDestroying() ? copy : nullptr;
}

engine::AudioSource* UISound::GetAudio(const engine::AudioSource* inTemplate) {
  if (!inTemplate) return nullptr;
  if (engine::AudioSource* live = LiveCopy(inTemplate)) return live;
  engine::AudioSource* copy = FileSystem::InstantiateObject(inTemplate);
  if (!copy) return nullptr;
  // Entries of copies that went (with their scene, or after playing) are
  // dropped as new ones come, so the map holds about one entry per sound.
  std::erase_if(_Audios(), [](const auto& entry) { return !entry.second; });
  _Audios()[inTemplate->GetInstanceID()] = copy;
  return copy;
}

void UISound::Start() {
  if (!_ListenButton) _ListenButton = GetComponent<engine::Button>();
  if (!_ListenToggle) _ListenToggle = GetComponent<engine::Toggle>();
  if (!_EventTrigger) _EventTrigger = GetComponent<engine::EventTrigger>();
  if (engine::EventTrigger* trigger = _EventTrigger.get()) {
    const engine::Ref<UISound> self(this);
    EngineHelper::AddEventTrigger(
        trigger,
        [self](engine::PointerEventData& data) {
          if (UISound* sound = self.get()) sound->OnPointerClick(data);
        },
        engine::EventTriggerType::PointerClick, true);
  }
  GetAudio(SoundName_OnShow.get());
  GetAudio(SoundName_OnClick.get());
  if (SoundName_OnShow) PlaySound(LiveCopy(SoundName_OnShow.get()));
}

void UISound::OnDestroy() {
  // Only the entry goes; the copy itself plays on, and the next control
  // that needs the sound makes its own.
  if (const engine::AudioSource* click = SoundName_OnClick.get()) _Audios().erase(click->GetInstanceID());
}

void UISound::OnClick() {
  if (engine::AudioSource* audio = GetAudio(SoundName_OnClick.get())) PlaySound(audio);
}

void UISound::OnPointerClick(engine::PointerEventData&) { OnClick(); }

void UISound::OnPointerDown(engine::PointerEventData&) { OnClick(); }

void UISound::PlaySound(engine::AudioSource* inAudio) {
  if (!inAudio) return;
  if (!IsInGameControl) {
    inAudio->Play();
    return;
  }
  ServiceHost::StartTask(CoPlayInGameControl(inAudio));
}

engine::Task UISound::CoPlayInGameControl(engine::Ref<engine::AudioSource> inAudio) {
  if (!inAudio) co_return;
  inAudio->transform()->SetParent(ServiceHost::Get()->transform(), false);
  inAudio->Play();
  while (true) {
    co_yield engine::WaitForEndOfFrame{};
    engine::AudioSource* audio = inAudio.get();
    if (!audio) co_return;
    if (!audio->isPlaying()) {
      engine::Destroy(audio->gameObject());
      co_return;
    }
  }
}
