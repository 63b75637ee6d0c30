#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>
#include <vector>

// The boss warning banner: two lines of repeated "UI_WARNING" running in
// opposite directions, hidden after WaitHideTime. Its set-up and tasks run
// once per copy, at its first active frame. Main thread only.
class BossWarningUIControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "BossWarningUIControl";
  static constexpr std::string_view Name = "UI/Battle/BossWarningUIControl";
  // Seconds between two steps of the running text.
  static constexpr float kStep = 0.025f;

  float WaitHideTime = 3.0f;
  engine::Ref<engine::Text> TopText;
  engine::Ref<engine::Text> BottomText;

  static void ShowPanel();

 protected:
  void Start() override;

 private:
  engine::Task CoHide();
  engine::Task CoRunText();
};
BOOST_DESCRIBE_STRUCT(BossWarningUIControl, (engine::Behaviour), (WaitHideTime, TopText, BottomText))
