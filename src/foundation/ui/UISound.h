#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Selectable.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <map>
#include <string_view>

// The sound of a control: one played when the control first runs, one on
// every click or press. Each sound template has one live copy, shared by
// every control that names it (_Audios); a copy that is gone counts as
// absent and the next use makes a new one.
//
// A copy plays where it was made, at the root of the scene, so it goes with
// the scene. With IsInGameControl it plays under the application object
// instead (ServiceHost) and is destroyed as soon as it has finished, so the
// sound outlives the screen that played it and each click after it has
// ended makes a fresh copy.
//
// Main thread only; the map is process-wide.
class UISound : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  static constexpr std::string_view kTypeName = "UISound";

  engine::Ref<engine::AudioSource> SoundName_OnShow;
  engine::Ref<engine::AudioSource> SoundName_OnClick;
  bool IsInGameControl = false;
  engine::Ref<engine::Button> _ListenButton;
  engine::Ref<engine::Toggle> _ListenToggle;
  // Unset: the event trigger on this object, when there is one; it gets a
  // click entry that plays the click sound.
  engine::Ref<engine::EventTrigger> _EventTrigger;

  // The live copy of the template, made now when there is none; null
  // without a template.
  engine::AudioSource* GetAudio(const engine::AudioSource* inTemplate);
  void PlaySound(engine::AudioSource* inAudio);

  // The button's click handler; the click entry and the pointer-down event
  // do the same.
  void OnClick();
  void OnPointerClick(engine::PointerEventData& eventData);
  void OnPointerDown(engine::PointerEventData& eventData) override;

  // The live copy of a template, or null.
  static engine::AudioSource* LiveCopy(const engine::AudioSource* inTemplate);
  static void ResetForTests();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // Keyed by the template's instance id: a template that goes cannot hand
  // its entry to a new object at the same address.
  static std::map<std::uint64_t, engine::Ref<engine::AudioSource>>& _Audios();
  static engine::Task CoPlayInGameControl(engine::Ref<engine::AudioSource> inAudio);
};
BOOST_DESCRIBE_STRUCT(UISound, (engine::Behaviour),
                      (SoundName_OnShow, SoundName_OnClick, IsInGameControl, _ListenButton, _ListenToggle,
                       _EventTrigger))
