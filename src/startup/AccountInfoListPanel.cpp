/*
 * Turns a login answer's account list into one chosen account. ShowPanel fills the panel with the
 * list and a preselected entry, Select may move the choice, and OnConfirm closes the panel and
 * hands the choice to the stored callback. When no panel can be made, the preselected account is
 * answered without the player.
 */
#include "startup/AccountInfoListPanel.h"

#include "app/GameControl.h"
#include "engine/core/Log.h"

#include <memory>

std::optional<AccountInfo> AccountInfoListPanel::Preselect(const AccountInfoList& inList) {
  if (inList.Accounts.empty()) return std::nullopt;
  const std::string saved = GameControl::SavedID();
  for (const AccountInfo& account : inList.Accounts)
    if (!saved.empty() && account._id == saved) return account;
  return inList.Accounts.front();
}

void AccountInfoListPanel::ShowPanel(const AccountInfoList& inList, Answer inCallback) {
  if (inList.Accounts.empty()) {
    engine::Log::Error("[AccountInfoListPanel] no accounts to choose from");
    return;
  }
  // Held by shared pointer because the lambda's own captures are const, and the callback must be
  // moved out of it below.
  auto answer = std::make_shared<Answer>(std::move(inCallback));
  UIPanel::ShowPanel([answer, inList](AccountInfoListPanel* panel) {
    if (!panel) {
      engine::Log::Error("[AccountInfoListPanel] cannot be shown; the preselected account signs in");
      if (*answer) (*answer)(*Preselect(inList));
      return;
    }
    panel->Callback = std::move(*answer);
    panel->AccountList = inList;
    panel->SelectAccount = Preselect(inList);
    engine::Log::Infof("[AccountInfoListPanel] {} accounts", inList.Accounts.size());
  });
}

void AccountInfoListPanel::Select(int inIndex) {
  if (inIndex < 0 || inIndex >= static_cast<int>(AccountList.Accounts.size())) return;
  SelectAccount = AccountList.Accounts[static_cast<std::size_t>(inIndex)];
}

void AccountInfoListPanel::OnConfirm() {
  if (!SelectAccount) return;
  const AccountInfo chosen = *SelectAccount;
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
  // Emptied before the call, so a second confirm finds no callback and answers nothing.
  Answer answer = std::exchange(Callback, nullptr);
  if (answer) answer(chosen);
}
