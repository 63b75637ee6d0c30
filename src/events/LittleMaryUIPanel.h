#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <utility>

// The slot-machine window. The board, the spin and the score shop come with
// the draw's screens; until then SetData only counts, and onClose runs when
// the window is hidden.
class LittleMaryUIPanel : public UIPanel<LittleMaryUIPanel> {
 public:
  static constexpr std::string_view kTypeName = "LittleMaryUIPanel";
  static constexpr std::string_view Name = "UI/BusinessActivity/LittleMary/LittleMaryUIPanel";

  std::function<void()> onClose;

  // Shows the window, hands it to inOnShown (null when it cannot be had) and
  // keeps inOnClose for its hiding.
  static void ShowPanel(std::function<void(LittleMaryUIPanel*)> inOnShown, std::function<void()> inOnClose = {}) {
    UIPanel<LittleMaryUIPanel>::ShowPanel(
        [onShown = std::move(inOnShown), onClose = std::move(inOnClose)](LittleMaryUIPanel* inPanel) mutable {
          if (inPanel) inPanel->onClose = std::move(onClose);
          if (onShown) onShown(inPanel);
        });
  }

  void SetData() { ++SetDataCount; }
  int SetDataCount = 0;

 protected:
  void OnDisable() override {
    if (onClose) onClose();
  }
};
BOOST_DESCRIBE_STRUCT(LittleMaryUIPanel, (UIPanel<LittleMaryUIPanel>), ())
