#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The element chart the stage list opens: everything it shows, and its
// close button, are in its template. On the dialog canvas; main thread only.
class AdventureAttPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "AdventureAttPanel";
  static constexpr std::string_view Name = "UI/Stage/AdventureAttPanel";

  // Shows the panel and calls back with it; the callback gets null when the
  // panel cannot be had.
  static void ShowPanel(std::function<void(AdventureAttPanel*)> inCallback);
  // The close button.
  void OnClose();
};
BOOST_DESCRIBE_STRUCT(AdventureAttPanel, (engine::Behaviour), ())
