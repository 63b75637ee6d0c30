#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "foundation/core/DateTime.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// The matchmaking waiting box: its title followed by a countdown from 60 s
// (device clock) and a cancel button. Nothing happens at 0; the matchmaking
// decides on its own. A registered screen of the main canvas.
class WaitingBox : public UIPanel<WaitingBox> {
 public:
  static constexpr std::string_view kTypeName = "WaitingBox";
  static constexpr std::string_view UIName = "UI/PVP1V1/WaitingBox";
  static constexpr std::string_view Name = UIName;
  static constexpr int kCountdownSeconds = 60;

  std::string TitleString;
  engine::Ref<engine::Text> Title;
  // The cancel callback, run at most once.
  std::function<void()> Callback;
  DateTime StartTime;

  // Each show starts the countdown anew with the title and callback.
  static void ShowPanel(std::string_view title, std::function<void()> callback);
  // Fetches the box and cancels it, running the callback if it has not run.
  using UIPanel::HidePanel;
  // An active waiting box is under the main canvas.
  static bool IsShow();

  void OnCancel();
  // What HidePanel runs.
  void ClosePanel() { OnCancel(); }

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(WaitingBox, (UIPanel<WaitingBox>), (TitleString, Title))
