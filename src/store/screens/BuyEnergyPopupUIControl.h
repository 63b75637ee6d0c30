#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The pop-up that sells energy; its product rows come from its template.
// While shown it counts down to the next energy point and to a full bar.
class BuyEnergyPopupUIControl : public UIPanel<BuyEnergyPopupUIControl> {
 public:
  static constexpr std::string_view kTypeName = "BuyEnergyPopupUIControl";
  static constexpr std::string_view Name = "UI/Store/New/BuyEnergyPopupUIControl";
  static constexpr bool IsPopup = true;

  engine::Ref<engine::Text> NextTimeText;
  engine::Ref<engine::Text> FullTimeText;

  // Shows it on the dialog canvas.
  static void ShowPanel();
  void OnClose() { gameObject()->SetActive(false); }

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(BuyEnergyPopupUIControl, (UIPanel<BuyEnergyPopupUIControl>), (NextTimeText, FullTimeText))
