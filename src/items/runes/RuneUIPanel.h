#pragma once

#include "foundation/ui/UIPanel.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <functional>
#include <string>
#include <string_view>

// The rune screen. Its grid and requests come with the runes; the hero hub
// binds its hero switch and hands it the hero.
class RuneUIPanel : public UIPanel<RuneUIPanel> {
 public:
  static constexpr std::string_view kTypeName = "RuneUIPanel";
  static constexpr std::string_view Name = "UI/Runes/RuneUIPanel";

  enum class eOperationMode { Normal = 0 };

  // The screen switched to another hero.
  std::function<void(const RoleData&)> onChangeRole;
  // Shows the runes of the hero.
  void SetData(std::string_view inRoleID) { RoleID = inRoleID; }
  std::string RoleID;
};
BOOST_DESCRIBE_STRUCT(RuneUIPanel, (UIPanel<RuneUIPanel>), ())
