/*
 * Turns a press or drag into a value: the pointer's place across the rectangle becomes a fraction,
 * then a value in the range, which Set limits, stores and announces.
 */
#include "engine/ui/Slider.h"

#include "engine/core/GameObject.h"

#include <cmath>

namespace engine {

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, m_Value);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(minValue, maxValue, value)); }

void Slider::Set(float value, bool notify) {
  // Ordering the two ends lets a range with minValue above maxValue work.
  float v = Mathf::Clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  // Compared after rounding, so moving from 2.6 to 3.2 in whole numbers raises no second event.
  if (v == m_Value) return;
  m_Value = v;
  UpdateFill();
  if (notify) onValueChanged.Invoke(gameObject(), m_Value);
}

void Slider::UpdateFill() {
  if (RectTransform* fill = fillRect.get()) fill->anchorMax.x = normalizedValue();
}

void Slider::FollowPointer(const PointerEventData& eventData) {
  if (!IsInteractable()) return;
  const Rect rect = RectTransform::WorldRectOf(*gameObject());
  if (rect.width <= 0) return;
  // A pointer at 150 on a rectangle from 100, 200 wide, gives 0.25.
  SetNormalizedValue(Mathf::Clamp01((eventData.position.x - rect.x) / rect.width));
}

void Slider::OnPointerDown(PointerEventData& eventData) { FollowPointer(eventData); }
void Slider::OnDrag(PointerEventData& eventData) { FollowPointer(eventData); }

}  // namespace engine
