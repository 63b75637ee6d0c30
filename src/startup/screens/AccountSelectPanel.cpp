/*
 * Asks how to sign in and answers with an account id, where an empty id means none was chosen.
 * Each button ends in Finish, which closes the panel and answers through the stored callback.
 */
#include "startup/screens/AccountSelectPanel.h"

#include "app/GameControl.h"
#include "app/MiscSetting.h"
#include "engine/core/Log.h"
#include "sdk/FBHelper.h"

#include <memory>

void AccountSelectPanel::ShowPanel(Answer inCallback) {
  auto answer = std::make_shared<Answer>(std::move(inCallback));
  UIPanel::ShowPanel([answer](AccountSelectPanel* panel) {
    if (!panel) {
      engine::Log::Error("[AccountSelectPanel] cannot be shown; the login goes on as a new game");
      if (*answer) (*answer)(std::string());
      return;
    }
    panel->Callback = std::move(*answer);
  });
}

// Builds the code table that OnAccountLogin searches; when two presets share a code, the later one
// wins.
void AccountSelectPanel::Awake() {
  // An empty code would open an account for an empty field.
  for (const MiscPresetAccount& preset : MiscSetting::Instance().PresetAccounts)
    if (!preset.Code.empty()) AccountMap.insert_or_assign(preset.Code, preset.AID);
}

void AccountSelectPanel::OnFB() {
  engine::Ref<AccountSelectPanel> self(this);
  GameControl::Instance()->StartCoroutine(FBHelper::Instance()->Login(nullptr, [self] {
    // Without a Facebook id the panel stays open, so the player can choose again.
    if (self && FBHelper::FBIDFromFBLogin()) self->Finish(std::string());
  }));
}

void AccountSelectPanel::OnNormal() { Finish(std::string()); }

void AccountSelectPanel::OnAccountLogin() {
  const std::string code = AccountInput ? AccountInput->text() : std::string();
  // An unknown code is not reported: it gives an empty id, the same answer as OnNormal.
  auto it = AccountMap.find(code);
  Finish(it == AccountMap.end() ? std::string() : it->second);
}

void AccountSelectPanel::Finish(const std::string& inAID) {
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
  Answer answer = std::exchange(Callback, nullptr);
  if (answer) answer(inAID);
}
