/*
 * Turns a wheel of buttons by dragging and picks the button nearest a fixed marker. Start records
 * the marker's position and gathers the buttons under the rim; drag events then rotate the rim,
 * and each button corrects its own angle and scale every frame from the rim and that recorded
 * position. Releasing or leaving the wheel passes the nearest button's angle to the wheel.
 */
#include "foundation/ui/CircleButtonListControl.h"

#include "engine/core/GameObject.h"
#include "foundation/core/EngineHelper.h"

void CircleObject::Update() {
  const CircleButtonListControl* wheel = CircleControl.get();
  const engine::RectTransform* rim = wheel ? wheel->CircleRectTrans.get() : nullptr;
  if (!rim) return;
  const float z = rim->transform()->localEulerAngles().z;
  // Cancels the rim's turn: with the rim at 30 degrees the button is set to -30.
  transform()->SetLocalEulerAngles({0, 0, -z});
  const float d = engine::Vector3::Distance(transform()->position(), wheel->TargetPosition);
  // At distance 4 the scale is 1 - 0.3 = 0.7.
  transform()->SetLocalScale(engine::Vector3::one() * (1 - 0.075f * d));
}

void CircleButtonListControl::Start() {
  // Read once, so moving the marker later does not change which button counts as nearest.
  if (const CircleObject* marker = TargetObject.get()) TargetPosition = marker->transform()->position();
  CircleObjectList.clear();
  if (engine::RectTransform* rim = CircleRectTrans.get())
    for (CircleObject* button : rim->gameObject()->GetComponentsInChildren<CircleObject>(false))
      CircleObjectList.emplace_back(button);
}

void CircleButtonListControl::OnPointerDown(engine::PointerEventData& eventData) {
  IsUpdate = false;
  LastFingerPosition = {eventData.position.x, eventData.position.y, 0};
}

void CircleButtonListControl::OnDrag(engine::PointerEventData& eventData) {
  // Only the sign of the angle is used, and the last position advances with each event, so the
  // direction follows the latest step and not the whole drag.
  const float a = EngineHelper::GetVector2Angle({LastFingerPosition.x, LastFingerPosition.y}, eventData.position);
  if (engine::RectTransform* rim = CircleRectTrans.get()) rim->transform()->Rotate({0, 0, a > 0 ? Speed : -Speed});
  LastFingerPosition = {eventData.position.x, eventData.position.y, 0};
}

void CircleButtonListControl::OnUp() {
  // Without any button the previous TargetAngle stays.
  if (const CircleObject* target = GetTarget()) TargetAngle = target->TargetAngle;
  IsUpdate = true;
}

CircleObject* CircleButtonListControl::GetTarget() const {
  CircleObject* best = nullptr;
  float bestDistance = 0;
  for (const auto& button : CircleObjectList) {
    if (!button) continue;
    const float d = engine::Vector3::Distance(button->transform()->position(), TargetPosition);
    // The strict comparison keeps the earlier button on a tie.
    if (!best || d < bestDistance) {
      best = button.get();
      bestDistance = d;
    }
  }
  return best;
}
