#pragma once

#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

// The hero statistics panel. Its contents come with the player cards; the
// lobby only needs to recognise it among its open panels, and the hero hub
// opens it on a hero.
class PlayerInfoPanel : public UIPanel<PlayerInfoPanel> {
 public:
  static constexpr std::string_view kTypeName = "PlayerInfoPanel";
  static constexpr std::string_view Name = "UI/Role/PlayerInfoPanel";

  void SetData(const RoleData& inRole) { ShownRoleID = inRole.StaticID; }
  std::string ShownRoleID;
};
BOOST_DESCRIBE_STRUCT(PlayerInfoPanel, (UIPanel<PlayerInfoPanel>), ())
