#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The ordinary toast: a line that floats up over the current screen and
// removes itself when its animation ends (the template calls OnClose).
// Toasts are not queued: several calls give several toasts at once. The
// wait before a toast runs on the application object, so a toast still
// comes after the screen that asked for it has closed.
class FloatingUpMessage : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "FloatingUpMessage";
  static constexpr std::string_view Name = "UI/FloatingUp/FloatingUpMessage";

  engine::Ref<engine::Text> Message;

  // After `delay` seconds of game time, under the lobby tool bar when asked
  // and there is one, else on the top canvas.
  static void ShowMessage(std::string_view text, bool SetParentLobbyBar = true, float delay = 0);
  void OnClose();

 private:
  static engine::Task CoShow(std::string text, bool setParentLobbyBar, float delay);
};
BOOST_DESCRIBE_STRUCT(FloatingUpMessage, (engine::Behaviour), (Message))
