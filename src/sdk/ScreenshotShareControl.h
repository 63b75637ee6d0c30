#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The screenshot share overlay a screen carries. The capture and the
// publisher's share sheet come with the platform services; the screen that
// carries it sets what runs when it closes.
class ScreenshotShareControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ScreenshotShareControl";

  std::function<void()> OnCloseAction;

  // Hides the overlay and hands back to its screen.
  void OnClose() {
    gameObject()->SetActive(false);
    if (OnCloseAction) OnCloseAction();
  }
};
BOOST_DESCRIBE_STRUCT(ScreenshotShareControl, (engine::Behaviour), ())
