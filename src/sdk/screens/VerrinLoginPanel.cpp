/*
 * Asks the player to confirm the signed-in user and answers with a bool: true to go on, false to
 * change the account. ShowPanel fills in the name and stores the callback, and either button takes
 * it out again, so a second press calls nothing.
 */
#include "sdk/screens/VerrinLoginPanel.h"

#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"

#include <memory>
#include <utility>

void VerrinLoginPanel::ShowPanel(const std::string& inUserName, std::function<void(bool)> inCallback) {
  auto callback = std::make_shared<std::function<void(bool)>>(std::move(inCallback));
  UIPanel::ShowPanel([inUserName, callback](VerrinLoginPanel* panel) {
    if (!panel) {
      engine::Log::Error("[VerrinLoginPanel] cannot be shown; the sign-in goes on as the SDK's user");
      if (*callback) (*callback)(true);
      return;
    }
    EngineHelper::SetTextValue(panel->UserName.get(), inUserName);
    panel->Callback = std::move(*callback);
  });
}

void VerrinLoginPanel::OnOK() {
  std::function<void(bool)> callback = std::exchange(Callback, nullptr);
  // The callback runs while the panel is still open, whereas OnChangeAccount closes the panel
  // before it answers.
  if (callback) callback(true);
  ClosePanel();
}

void VerrinLoginPanel::OnChangeAccount() {
  std::function<void(bool)> callback = std::exchange(Callback, nullptr);
  ClosePanel();
  if (callback) callback(false);
}
