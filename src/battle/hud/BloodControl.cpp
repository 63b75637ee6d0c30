#include "battle/hud/BloodControl.h"

#include "engine/core/GameObject.h"

void BloodControl::OnReset() {
  if (IsAlwaysShow && gameObject() && !gameObject()->activeSelf()) gameObject()->SetActive(true);
}
