#pragma once

#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The first login on a server in the Global edition (no saved account, no
// linked sign-in): sign in with the social network, start a new game, or
// type an access code that opens a preset account. It answers an account id,
// or the empty id for a new game and for a social sign-in (whose ids the
// login then carries).
//
// Main thread only.
class AccountSelectPanel : public UIPanel<AccountSelectPanel> {
 public:
  static constexpr std::string_view kTypeName = "AccountSelectPanel";
  static constexpr std::string_view Name = "UI/Login/AccountSelectPanel";
  static constexpr bool IsPopup = true;

  using Answer = std::function<void(const std::string& inAID)>;

  // Access codes to account ids, from the build's preset accounts when the
  // panel is made; a code matches only exactly. Neither is ever logged.
  std::map<std::string, std::string, std::less<>> AccountMap;
  Answer Callback;
  engine::Ref<engine::InputField> AccountInput;
  engine::Ref<engine::GameObject> FBButton;

  // Answers the empty id at once when the panel cannot be shown.
  static void ShowPanel(Answer inCallback);

  void OnFB();
  void OnNormal();
  void OnAccountLogin();
  void OnGooglePlay() {}

 protected:
  void Awake() override;

 private:
  void Finish(const std::string& inAID);
};
BOOST_DESCRIBE_STRUCT(AccountSelectPanel, (UIPanel<AccountSelectPanel>), (AccountInput, FBButton))
