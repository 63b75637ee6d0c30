#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <utility>

// The bulk rune sell panel. Its selection comes with the runes; the opener
// hands it the callback to run after a sale.
class RuneSellPanel : public UIPanel<RuneSellPanel> {
 public:
  static constexpr std::string_view kTypeName = "RuneSellPanel";
  static constexpr std::string_view Name = "UI/Rune/RuneSellPanel";

  std::function<void()> onSell;

  static void ShowPanel(std::function<void()> inCallback) {
    UIPanel<RuneSellPanel>::ShowPanel([callback = std::move(inCallback)](RuneSellPanel* panel) {
      if (panel) panel->onSell = callback;
    });
  }
};
BOOST_DESCRIBE_STRUCT(RuneSellPanel, (UIPanel<RuneSellPanel>), ())
