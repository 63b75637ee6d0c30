#pragma once

#include "engine/core/Object.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

// The SouthAsia sign-in's confirmation: the SDK user's name, with OK to go
// on as that user and a button to change the account. It answers once.
//
// Main thread only.
class VerrinLoginPanel : public UIPanel<VerrinLoginPanel> {
 public:
  static constexpr std::string_view kTypeName = "VerrinLoginPanel";
  static constexpr std::string_view Name = "UI/Login/VerrinLoginPanel";

  engine::Ref<engine::Text> UserName;
  std::function<void(bool)> Callback;

  // Answers true at once (logged) when the panel cannot be shown: the SDK
  // has signed the user in, and nobody could confirm otherwise.
  static void ShowPanel(const std::string& inUserName, std::function<void(bool)> inCallback);

  void OnOK();
  void OnChangeAccount();
};
BOOST_DESCRIBE_STRUCT(VerrinLoginPanel, (UIPanel<VerrinLoginPanel>), (UserName))
