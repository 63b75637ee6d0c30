#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The terms of service in pages. Accepting keeps "ContractConfirm" at 1 in
// the preference store for good; declining quits. The decline button shows
// only until the terms were accepted once.
//
// Main thread only.
class ContractUIControl : public UIPanel<ContractUIControl> {
 public:
  static constexpr std::string_view kTypeName = "ContractUIControl";
  static constexpr std::string_view Name = "UI/ContractUIControl";
  static constexpr bool IsPopup = true;
  static constexpr std::string_view Key = "ContractConfirm";

  engine::Ref<engine::Text> ContractText;
  engine::Ref<engine::Button> NoButton;
  int ContractIndex = 1;
  int MaxIndex = 3;

  static bool IsAccepted();
  // Shows page 1; a panel that cannot be shown is logged.
  static void ShowPanel();

  void OnOK();
  void OnNO();
  void OnLeft();
  void OnRight();
  // Shows page inContractIndex (from 1); a page that cannot be loaded leaves
  // the text as it was.
  void SetText(int inContractIndex);
  // The text path of the page shown.
  std::string GetFileName() const;
};
BOOST_DESCRIBE_STRUCT(ContractUIControl, (UIPanel<ContractUIControl>), (ContractText, NoButton, ContractIndex, MaxIndex))
