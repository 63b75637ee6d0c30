/*
 * Shows the quality choice and passes the chosen level to the caller's callback, once per showing.
 */
#include "startup/screens/FirstQualitySettingPanel.h"

#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"

#include <memory>

void FirstQualitySettingPanel::ShowPanel(int inLevel, std::function<void(int)> inCallBack) {
  // Shared so that the lambda, whose captures are const, can still move the callback out.
  auto answer = std::make_shared<std::function<void(int)>>(std::move(inCallBack));
  UIPanel::ShowPanel([answer, inLevel](FirstQualitySettingPanel* panel) {
    if (!panel) {
      engine::Log::Error("[FirstQualitySettingPanel] cannot be shown; high quality it is");
      if (*answer) (*answer)(2);
      return;
    }
    panel->CallBack = std::move(*answer);
    // Level 3 lights mark 1; level 1 gives -1 and lights none.
    for (std::size_t k = 0; k < panel->Recommands.size(); ++k)
      EngineHelper::SetActivity(panel->Recommands[k].get(), static_cast<int>(k) == inLevel - 2);
  });
}

void FirstQualitySettingPanel::Choose(int inLevel) {
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
  // Emptied before the call, so a second press finds no callback.
  std::function<void(int)> answer = std::exchange(CallBack, nullptr);
  if (answer) answer(inLevel);
}
