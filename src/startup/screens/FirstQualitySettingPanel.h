#pragma once

#include "engine/core/Object.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>
#include <vector>

// Offers the three graphics quality levels, high (2), middle (3) and low (4),
// with a mark on the recommended one, and hands the choice to its caller,
// which applies it. A lower number is a higher quality.
//
// Main thread only.
class FirstQualitySettingPanel : public UIPanel<FirstQualitySettingPanel> {
 public:
  static constexpr std::string_view kTypeName = "FirstQualitySettingPanel";
  static constexpr std::string_view Name = "UI/Settings/FirstQualitySettings";
  static constexpr bool IsPopup = true;

  std::function<void(int)> CallBack;
  // The marks of high, middle and low, in this order: mark k is level k + 2.
  std::vector<engine::Ref<engine::GameObject>> Recommands;

  // Marks the button of inLevel (none for a level outside 2 to 4). Without
  // a panel the answer is 2 (high) at once.
  static void ShowPanel(int inLevel, std::function<void(int)> inCallBack);

  void OnHighLevel() { Choose(2); }
  void OnMiddleLevel() { Choose(3); }
  void OnLowLevel() { Choose(4); }

 private:
  void Choose(int inLevel);
};
BOOST_DESCRIBE_STRUCT(FirstQualitySettingPanel, (UIPanel<FirstQualitySettingPanel>), (Recommands))
