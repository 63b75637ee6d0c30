#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/ui/CalculatorControl.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// The forge's keypad dialog asking how many makes; the callback hears the
// entered digits, or null for Cancel. Main thread only.
class PetGemInputNumberPanel : public UIPanel<PetGemInputNumberPanel> {
 public:
  static constexpr std::string_view kTypeName = "PetGemInputNumberPanel";
  static constexpr std::string_view Name = "UI/Pet/PetGemInputNumberPanel";
  static constexpr bool IsPopup = true;

  using InputCallback = std::function<void(const std::string*)>;

  engine::Ref<::CalculatorControl> CalculatorControl;
  engine::Ref<engine::Text> Title;
  InputCallback Callback;

  static void ShowPanel(const std::string& inTitle, InputCallback inCallback);
  void OnConfirm();
  void OnCancel();
};
BOOST_DESCRIBE_STRUCT(PetGemInputNumberPanel, (UIPanel<PetGemInputNumberPanel>), (CalculatorControl, Title))
