/*
 * Maps the stored camera distance to a step label and, on a press, stores the next distance and
 * redraws the label.
 */
#include "battle/hud/BattleCameraSettingUI.h"

#include "app/CustomSetting.h"
#include "app/GameControl.h"
#include "foundation/core/EngineHelper.h"

namespace {

CustomSetting* Settings() {
  if (GameControl::IsNotInit_ForBot()) return nullptr;
  GameControl* game = GameControl::Instance();
  return game ? game->CustomSetting.get() : nullptr;
}

}  // namespace

const char* BattleCameraSettingUI::StepOf(float inValue) {
  if (inValue < 0.1f) return "1";
  if (inValue > 0.7f) return "3";
  return "2";
}

// Uses the same limits as StepOf, so label and cycle agree: 0 goes to 0.3, 0.3 to 1 and 1 back to
// 0.
float BattleCameraSettingUI::NextValue(float inValue) {
  if (inValue < 0.1f) return 0.3f;
  if (inValue > 0.7f) return 0.0f;
  return 1.0f;
}

void BattleCameraSettingUI::Start() { Refresh(); }

void BattleCameraSettingUI::OnSetting() {
  if (CustomSetting* settings = Settings()) settings->SetCameraValue(NextValue(settings->CameraValue()));
  Refresh();
}

void BattleCameraSettingUI::Refresh() {
  const CustomSetting* settings = Settings();
  // Without settings the label falls back to step 1.
  EngineHelper::SetTextValue(Setting.get(), StepOf(settings ? settings->CameraValue() : 0.0f));
}
