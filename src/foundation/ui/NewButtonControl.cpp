/*
 * Press and release both set IsPress first, so OnPressChange and then the event's listeners see
 * it.
 */
#include "foundation/ui/NewButtonControl.h"

void NewButtonControl::OnPointerDown(engine::PointerEventData&) {
  IsPress = true;
  if (OnPressChange) OnPressChange(true);
  OnButtonDown.Invoke(gameObject());
}

void NewButtonControl::FireUpEvent() {
  IsPress = false;
  if (OnPressChange) OnPressChange(false);
  OnButtonUp.Invoke(gameObject());
}
