#pragma once

#include "foundation/ui/UIPanel.h"
#include "startup/model/AccountData.h"

#include <boost/describe.hpp>

#include <functional>
#include <optional>
#include <string_view>

// The accounts a login answer offers, one of which the player picks: the
// account saved for the server is preselected, else the first.
//
// The rows of the list come with the player profile widgets; until then the
// panel keeps the list and the choice, and Select picks by index.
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

  // An empty list answers nothing. When the panel cannot be shown the
  // preselected account is answered at once.
  static void ShowPanel(const AccountInfoList& inList, Answer inCallback);
  // The preselection rule, for the panel and for its absence.
  static std::optional<AccountInfo> Preselect(const AccountInfoList& inList);

  void Select(int inIndex);
  // Answers the chosen account and hides; nothing while none is chosen.
  void OnConfirm();
};
BOOST_DESCRIBE_STRUCT(AccountInfoListPanel, (UIPanel<AccountInfoListPanel>), ())
