#pragma once

#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The pop-up that sells summon tickets when diamond summons are barred; its
// product rows come from its template.
class BuySummonTicketPopupUIControl : public UIPanel<BuySummonTicketPopupUIControl> {
 public:
  static constexpr std::string_view kTypeName = "BuySummonTicketPopupUIControl";
  static constexpr std::string_view Name = "UI/Store/New/BuySummonTicketPopupUIControl";
  static constexpr bool IsPopup = true;

  static void ShowPanel() {
    UIPanel<BuySummonTicketPopupUIControl>::ShowPanel([](BuySummonTicketPopupUIControl* panel) {
      if (panel) panel->gameObject()->SetActive(true);
    });
  }
  void OnClose() { gameObject()->SetActive(false); }
};
BOOST_DESCRIBE_STRUCT(BuySummonTicketPopupUIControl, (UIPanel<BuySummonTicketPopupUIControl>), ())
