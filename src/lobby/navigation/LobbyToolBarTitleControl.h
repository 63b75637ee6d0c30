#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// Put on a lobby panel that has a title or help text of its own: while the
// panel is enabled the tool bar shows them. A panel shown in a battle scene,
// where there is no tool bar, shows nothing.
class LobbyToolBarTitleControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LobbyToolBarTitleControl";

  // Localization keys; an empty help text means no help button.
  std::string TitleID;
  std::string HelperID;

  // Panels re-shown without being disabled call this directly.
  void ApplyTitle();
  // The help button of the panel's own title bar.
  void OnShowDescription();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
BOOST_DESCRIBE_STRUCT(LobbyToolBarTitleControl, (engine::Behaviour), (TitleID, HelperID))
