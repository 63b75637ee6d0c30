#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string_view>

// The battle's three-step camera distance switch over the user setting
// "CameraValue": shows 1, 2 or 3 and cycles 1 -> 2 -> 3 -> 1. Main thread only.
class BattleCameraSettingUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BattleCameraSettingUI";

  engine::Ref<engine::Text> Setting;

  // The step a stored distance shows as, and the distance a press stores.
  static const char* StepOf(float inValue);
  static float NextValue(float inValue);

  void OnSetting();

 protected:
  void Start() override;

 private:
  void Refresh();
};
BOOST_DESCRIBE_STRUCT(BattleCameraSettingUI, (engine::Behaviour), (Setting))
