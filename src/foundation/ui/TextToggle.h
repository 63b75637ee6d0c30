#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

#include <boost/describe.hpp>

#include <string_view>

// An on/off switch drawn as a text and an image in the on or the off
// colour. A press (not the release) flips it and reports the new value;
// code that sets the value only repaints it.
class TextToggle : public engine::Behaviour, public engine::IPointerDownHandler {
 public:
  static constexpr std::string_view kTypeName = "TextToggle";

  engine::UIEvent<bool> OnValueChange;
  engine::Ref<engine::Text> Text;
  engine::Ref<engine::Image> Image;
  bool m_IsOn = true;
  engine::Color OnColor = engine::Color::white();
  engine::Color OffColor{0.5f, 0.5f, 0.5f, 1};

  bool IsOn() const { return m_IsOn; }
  void SetIsOn(bool value) {
    m_IsOn = value;
    Refresh();
  }
  void Refresh();
  void OnToggle();
  void OnPointerDown(engine::PointerEventData&) override { OnToggle(); }
};
BOOST_DESCRIBE_STRUCT(TextToggle, (engine::Behaviour), (OnValueChange, Text, Image, m_IsOn, OnColor, OffColor))
