#pragma once

#include <functional>
#include <string_view>

// The announcement window of the event list's announcement tab. The window
// comes with the announcements; until then ShowPanel opens nothing and runs
// the close action at once, so a caller waiting for it goes on.
class AnnounceUIPanel {
 public:
  static constexpr std::string_view Name = "UI/Announce/AnnounceUIPanel";

  static void ShowPanel(std::function<void()> inCloseAction);
};
