#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The lobby's help window: one block of explanatory text over the current
// screen, on the dialog canvas. Loaded on first use and reused; each show
// replaces the text.
class DescriptionPanel : public UIPanel<DescriptionPanel> {
 public:
  static constexpr std::string_view kTypeName = "DescriptionPanel";
  static constexpr std::string_view Name = "UI/Description/Description";
  static constexpr bool IsPopup = true;

  engine::Ref<engine::Text> Description;

  // Callers pass text that is already localized.
  static void ShowPanel(std::string inDescription);

  void OnClickOK() { ClosePanel(); }
  void OnCancel() { ClosePanel(); }
};
BOOST_DESCRIBE_STRUCT(DescriptionPanel, (UIPanel<DescriptionPanel>), (Description))
