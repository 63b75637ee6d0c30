/*
 * Opens the help window through the base panel and fills in its text from a callback.
 */
#include "lobby/navigation/DescriptionPanel.h"

#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"

void DescriptionPanel::ShowPanel(std::string inDescription) {
  // The callback owns the text, so it may run after this call has returned.
  UIPanel::ShowPanel([text = std::move(inDescription)](DescriptionPanel* panel) {
    if (!panel) {
      engine::Log::Error("[DescriptionPanel] cannot be shown");
      return;
    }
    EngineHelper::SetTextValue(panel->Description.get(), text);
  });
}
