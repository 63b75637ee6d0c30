#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The item reveal after a summon. Its reveal animation comes with the
// summons; what the lobby's back key relies on is here: on an active reveal
// the first HidePanel skips the animation and the next one closes it.
class OpenBoxUIControl : public UIPanel<OpenBoxUIControl> {
 public:
  static constexpr std::string_view kTypeName = "OpenBoxUIControl";
  static constexpr std::string_view Name = "UI/Store/OpenBoxUIControl";
  static constexpr bool IsPopup = true;

  // Set while the reveal animation still plays.
  bool IsPlaying = true;

  // Run when the reveal closes.
  std::function<void()> onClose;

  // What HidePanel runs.
  void ClosePanel();
  // Closes the reveal at once and runs its close callback.
  void OnClose();
};
BOOST_DESCRIBE_STRUCT(OpenBoxUIControl, (UIPanel<OpenBoxUIControl>), (IsPlaying))
