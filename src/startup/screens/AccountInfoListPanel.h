#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RecyclingScrollList.h"
#include "foundation/ui/UIPanel.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>

class AccountInfoUIControl;

// The accounts a login answer offers, one of which the player picks: the
// account saved for the server is preselected, else the first. The rows are
// the profile rows of the player's own accounts; a row's toggle picks it.
//
// Main thread only.
class AccountInfoListPanel : public UIPanel<AccountInfoListPanel> {
 public:
  static constexpr std::string_view kTypeName = "AccountInfoListPanel";
  static constexpr std::string_view Name = "UI/Login/AccountInfoListPanel";
  static constexpr bool IsPopup = true;

  using Answer = std::function<void(const AccountInfo& inAccount)>;

  AccountInfoList AccountList;
  std::optional<AccountInfo> SelectAccount;
  Answer Callback;
  // Its cells carry AccountInfoUIControl and a toggle.
  engine::Ref<engine::RecyclingScrollList> ScrollList;

  // An empty list is logged and answered at once with an account without an
  // id, so the login goes on as a new game. When the panel cannot be shown
  // the preselected account is answered at once.
  static void ShowPanel(const AccountInfoList& inList, Answer inCallback);
  // The preselection rule, for the panel and for its absence: the first
  // account with the saved id, else the first; -1 and none for no account.
  static int PreselectIndex(const AccountInfoList& inList);
  static std::optional<AccountInfo> Preselect(const AccountInfoList& inList);

  // Fills a row with the account at the index; its toggle is on exactly
  // when that account is the one chosen.
  void ItemDisplay(AccountInfoUIControl& inRow, int inIndex);
  // A row's toggle changed: switched on, its account is chosen; switched
  // off, nothing changes.
  void OnSelect(AccountInfoUIControl& inUI);
  // Answers the chosen account and hides; nothing while none is chosen.
  void OnConfirm();

  // The rows shown, in list order.
  std::vector<AccountInfoUIControl*> ShownRows() const;

 protected:
  void Awake() override;

 private:
  // Where SelectAccount stands in the list.
  int selectedIndex_ = -1;
};
BOOST_DESCRIBE_STRUCT(AccountInfoListPanel, (UIPanel<AccountInfoListPanel>), (ScrollList))
