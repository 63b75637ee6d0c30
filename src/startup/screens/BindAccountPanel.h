#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/UIPanel.h"

#include <boost/describe.hpp>

#include <string_view>

// The settings screen's linking of a Google or a Facebook account to the
// signed-in account. An account linked to anything offers neither link.
//
// Main thread only.
class BindAccountPanel : public UIPanel<BindAccountPanel> {
 public:
  static constexpr std::string_view kTypeName = "BindAccountPanel";
  static constexpr std::string_view Name = "UI/Settings/BindAccountPanel";

  // The linked markers of the two services.
  engine::Ref<engine::Text> FacebookBinded;
  engine::Ref<engine::Text> GoogleBinded;
  engine::Ref<engine::Button> FacebookBindButton;
  engine::Ref<engine::Button> GoogleBindButton;

  static void ShowPanel();

  // Each marker shows exactly when its id is linked; both buttons work only
  // while the account is linked to nothing.
  void Refresh();
  // The Google sign-in, then the link request; a cancelled sign-in ends it
  // without a word.
  void OnGoogle();
  // The Facebook log-in, then the link request; a failed log-in ends it.
  void OnFacebook();

 protected:
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(BindAccountPanel, (UIPanel<BindAccountPanel>),
                      (FacebookBinded, GoogleBinded, FacebookBindButton, GoogleBindButton))
