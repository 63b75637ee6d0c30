/*
 * Logs, then runs the close action before returning; an empty action is skipped.
 */
#include "social/AnnounceUIPanel.h"

#include "engine/core/Log.h"

void AnnounceUIPanel::ShowPanel(std::function<void()> inCloseAction) {
  engine::Log::Info("[AnnounceUIPanel] no announcement window yet");
  if (inCloseAction) inCloseAction();
}
