#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingScrollList.h"
#include "engine/ui/Text.h"
#include "foundation/ui/IconStarControl.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string>
#include <string_view>

// An encyclopedia page of one hero. No screen opens it yet and it draws
// nothing: it only keeps the hero's placeholder for the page to come.
class RoleEncyclopediaUIPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleEncyclopediaUIPanel";

  engine::Ref<engine::Image> Element;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::Text> FightValue;
  engine::Ref<engine::Text> Description;
  engine::Ref<::IconStarControl> IconStarControl;
  engine::Ref<engine::RecyclingScrollList> ExclusiveEquips;
  engine::Ref<engine::RecyclingScrollList> RoleFates;

  std::optional<RoleData> _RoleData;

  void SetData(const std::string& inRoleID);
};
BOOST_DESCRIBE_STRUCT(RoleEncyclopediaUIPanel, (engine::Behaviour),
                      (Element, NameText, LevelText, FightValue, Description, IconStarControl, ExclusiveEquips,
                       RoleFates))

// One entry of the encyclopedia page; it has no parts yet.
class RoleEncyclopedia_Info : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleEncyclopedia_Info";
};
BOOST_DESCRIBE_STRUCT(RoleEncyclopedia_Info, (engine::Behaviour), ())
