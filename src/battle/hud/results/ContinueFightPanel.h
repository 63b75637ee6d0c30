#pragma once

#include "engine/core/Object.h"
#include "engine/runtime/Task.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string_view>

// The continuous-fight prompt: a countdown from 4 to 1 on the real-time
// clock (it runs while the game is paused) that answers yes by itself at
// 4 s, unless the player cancels, which switches continuous fight off for
// the stage and in the saved setting. Answers its caller once. Lives in the
// battle scene's panel registry. Main thread only.
class ContinueFightPanel : public UIPanel<ContinueFightPanel> {
 public:
  static constexpr std::string_view kTypeName = "ContinueFightPanel";
  static constexpr std::string_view Name = "UI/Stage/ContinueFight";
  // The saved continuous-fight switch, 1 on and 0 off.
  static constexpr std::string_view ContinuousFightKey = "ContinuousFightToggle";
  static constexpr int kCountdownSeconds = 4;

  std::function<void(bool)> Callback;
  engine::Ref<engine::Text> ContinuousFightTime;

  // Fetches the prompt (the template is saved enabled, so a new one starts
  // counting) and hands it the callback.
  static void ShowPanel(std::function<void(bool)> inCallback);

  void OnOK();
  void OnCancel();

 protected:
  void OnEnable() override;

 private:
  engine::Task CoCountdown();
  void Answer(bool inGoOn);
};
BOOST_DESCRIBE_STRUCT(ContinueFightPanel, (UIPanel<ContinueFightPanel>), (ContinuousFightTime))
