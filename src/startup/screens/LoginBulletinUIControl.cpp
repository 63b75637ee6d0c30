/*
 * Shows the login bulletin and sees that its callback runs once, whether the box is closed or
 * cannot be shown. ShowPanel parks the callback in the panel, and OnClose takes it out.
 */
#include "startup/screens/LoginBulletinUIControl.h"

#include "engine/core/Log.h"
#include "foundation/core/EngineHelper.h"

#include <memory>

void LoginBulletinUIControl::ShowPanel(const std::string& title, const std::string& content,
                                       std::function<void()> inCallback) {
  // Shared because the handler below is not mutable, yet has to move the function out.
  auto callback = std::make_shared<std::function<void()>>(std::move(inCallback));
  UIPanel::ShowPanel([title, content, callback](LoginBulletinUIControl* panel) {
    if (!panel) {
      if (*callback) (*callback)();
      return;
    }
    EngineHelper::SetTextValue(panel->TitleText.get(), title);
    EngineHelper::SetTextValue(panel->ContentText.get(), content);
    panel->Callback = std::move(*callback);
  });
}

void LoginBulletinUIControl::HidePanel() {
  CanvasControl* canvas = Canvas();
  if (!canvas || !canvas->ContainPanel(Name)) return;
  canvas->GetPanelAsync<LoginBulletinUIControl>(std::string(Name), [](LoginBulletinUIControl* panel) {
    if (panel) panel->OnClose();
  });
}

void LoginBulletinUIControl::OnClose() {
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
  // Callback is emptied before the call, so a second OnClose runs nothing.
  if (std::function<void()> callback = std::exchange(Callback, nullptr)) callback();
}
