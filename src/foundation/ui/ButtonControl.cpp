/*
 * Reports a button's down and up events, either from the finger or from a timed task. IsButtonDown
 * guards both ways: while it is set, new presses are dropped, and an up event is sent just when it
 * was set. With ContinueTime above 0 the task alone ends the press.
 */
#include "foundation/ui/ButtonControl.h"

#include "engine/runtime/Time.h"

void ButtonControl::OnPointerDown(engine::PointerEventData&) {
  if (IsButtonDown) return;
  timePressStarted = engine::Time::time();
  IsButtonDown = true;
  OnButtonDown.Invoke(gameObject());
  if (ContinueTime > 0) StartCoroutine(ProcessContinueTime());
}

void ButtonControl::OnPointerUp(engine::PointerEventData&) {
  if (ContinueTime > 0) return;
  if (IsButtonDown) OnButtonUp.Invoke(gameObject());
  IsButtonDown = false;
}

void ButtonControl::Update() {
  // A timed press repeats nothing: its task gives its own down events.
  if (ContinueTime > 0 || !IsButtonDown) return;
  const float now = engine::Time::time();
  if (now - timePressStarted <= CheckTime) return;
  // Counting restarts from this frame, so with 0.04 s frames and a CheckTime of 0.1 the repeats
  // come 0.12 s apart.
  timePressStarted = now;
  OnButtonDown.Invoke(gameObject());
}

engine::Task ButtonControl::ProcessContinueTime() {
  co_yield engine::WaitForEndOfFrame{};
  OnButtonDown.Invoke(gameObject());
  co_yield engine::WaitForSeconds{ContinueTime};
  OnButtonDown.Invoke(gameObject());
  if (IsButtonDown) OnButtonUp.Invoke(gameObject());
  IsButtonDown = false;
}
