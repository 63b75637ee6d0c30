/*
 * Offers a list of accounts and hands the picked one to a callback. ShowPanel stores the list, the
 * callback and a preselected account in the panel, then has the scroll list fill its rows through
 * ItemDisplay. A row switched on reaches OnSelect, which replaces the choice; OnConfirm closes the
 * panel and answers with it. SelectAccount and selectedIndex_ describe one choice and are set
 * together: the first is what gets answered, the second decides which row shows as on.
 */
#include "startup/screens/AccountInfoListPanel.h"

#include "app/GameControl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "startup/screens/AccountInfoUIControl.h"

#include <memory>

namespace {

engine::Toggle* ToggleOf(AccountInfoUIControl& inRow) { return inRow.gameObject()->GetComponent<engine::Toggle>(); }

}  // namespace

int AccountInfoListPanel::PreselectIndex(const AccountInfoList& inList) {
  if (inList.Accounts.empty()) return -1;
  // With no saved id the loop matches nothing, not even an account whose own id is empty, and the
  // first account is taken. Ids a1, a2, a2 with a2 saved give index 1.
  const std::string saved = GameControl::SavedID();
  for (std::size_t i = 0; i < inList.Accounts.size(); ++i)
    if (!saved.empty() && inList.Accounts[i]._id == saved) return static_cast<int>(i);
  return 0;
}

std::optional<AccountInfo> AccountInfoListPanel::Preselect(const AccountInfoList& inList) {
  const int index = PreselectIndex(inList);
  if (index < 0) return std::nullopt;
  return inList.Accounts[static_cast<std::size_t>(index)];
}

void AccountInfoListPanel::ShowPanel(const AccountInfoList& inList, Answer inCallback) {
  if (inList.Accounts.empty()) {
    engine::Log::Error("[AccountInfoListPanel] no accounts to choose from; the login goes on without one");
    if (inCallback) inCallback(AccountInfo{});
    return;
  }
  // Shared because the lambda below is not mutable: a callback captured by value would be const
  // there and could not be moved out.
  auto answer = std::make_shared<Answer>(std::move(inCallback));
  UIPanel::ShowPanel([answer, inList](AccountInfoListPanel* panel) {
    if (!panel) {
      engine::Log::Error("[AccountInfoListPanel] cannot be shown; the preselected account signs in");
      if (*answer) (*answer)(*Preselect(inList));
      return;
    }
    panel->Callback = std::move(*answer);
    panel->AccountList = inList;
    panel->selectedIndex_ = PreselectIndex(inList);
    panel->SelectAccount = Preselect(inList);
    engine::Log::Infof("[AccountInfoListPanel] {} accounts", inList.Accounts.size());
    if (engine::RecyclingScrollList* list = panel->ScrollList.get()) {
      list->totalCount = static_cast<int>(inList.Accounts.size());
      list->RefillCells(0);
    }
  });
}

void AccountInfoListPanel::Awake() {
  engine::RecyclingScrollList* list = ScrollList.get();
  if (!list) return;
  engine::Ref<AccountInfoListPanel> self(this);
  if (!list->fillCell)
    list->fillCell = [self](engine::Transform* cell, int index) {
      auto* row = cell->gameObject()->GetComponent<AccountInfoUIControl>();
      if (self && row) self->ItemDisplay(*row, index);
    };
  list->cellCreated = [self](engine::Transform* cell) {
    // The listener is added when a cell is created, not when it is filled, so a row reused for
    // another account does not gather listeners.
    engine::Ref<AccountInfoUIControl> row(cell->gameObject()->GetComponent<AccountInfoUIControl>());
    if (engine::Toggle* toggle = row ? ToggleOf(*row) : nullptr)
      toggle->onValueChanged.AddListener([self, row](bool) {
        if (self && row) self->OnSelect(*row);
      });
  };
}

// The toggle is set without notifying, so filling a row does not run OnSelect and change the
// choice.
void AccountInfoListPanel::ItemDisplay(AccountInfoUIControl& inRow, int inIndex) {
  if (inIndex < 0 || inIndex >= static_cast<int>(AccountList.Accounts.size())) return;
  const AccountInfo& account = AccountList.Accounts[static_cast<std::size_t>(inIndex)];
  inRow.SetAccountInfo(account);
  // By position, so of two entries with the same id only the chosen one is on.
  if (engine::Toggle* toggle = ToggleOf(inRow))
    toggle->SetIsOnWithoutNotify(SelectAccount.has_value() && inIndex == selectedIndex_);
}

void AccountInfoListPanel::OnSelect(AccountInfoUIControl& inUI) {
  engine::Toggle* toggle = ToggleOf(inUI);
  if (!toggle || !toggle->isOn()) return;
  SelectAccount = inUI.AccountInfo();
  // -1 equals no row index, so without a list ItemDisplay switches no row on, while SelectAccount
  // can still be confirmed.
  selectedIndex_ = ScrollList ? ScrollList->IndexOf(inUI.transform()) : -1;
}

void AccountInfoListPanel::OnConfirm() {
  if (!SelectAccount) return;
  const AccountInfo chosen = *SelectAccount;
  engine::Log::Infof("[CanvasControl] hide {}", Name);
  ClosePanel();
  // Emptied before the call, so a second confirm, even from inside the callback, answers nobody.
  Answer answer = std::exchange(Callback, nullptr);
  if (answer) answer(chosen);
}

std::vector<AccountInfoUIControl*> AccountInfoListPanel::ShownRows() const {
  std::vector<AccountInfoUIControl*> shown;
  if (const engine::RecyclingScrollList* list = ScrollList.get())
    for (engine::Transform* cell : list->ShownCells())
      if (auto* row = cell->gameObject()->GetComponent<AccountInfoUIControl>()) shown.push_back(row);
  return shown;
}
