#pragma once

#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// A value between minValue and maxValue set by pressing or dragging along
// the slider's rectangle, left to right. The fill rectangle's right anchor
// follows the value.
class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
 public:
  static constexpr std::string_view kTypeName = "Slider";

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  // The value as the template sets it; change it through SetValue.
  float m_Value = 0;
  Ref<RectTransform> fillRect;
  UIEvent<float> onValueChanged;

  float value() const { return m_Value; }
  // Clamped (and rounded for whole numbers); onValueChanged when it changed.
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float normalizedValue() const;
  void SetNormalizedValue(float value);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override { UpdateFill(); }

 private:
  void Set(float value, bool notify);
  void FollowPointer(const PointerEventData& eventData);
  void UpdateFill();
};
BOOST_DESCRIBE_STRUCT(Slider, (Selectable), (minValue, maxValue, wholeNumbers, m_Value, fillRect, onValueChanged))

}  // namespace engine
