#pragma once

#include "engine/core/Component.h"
#include "hero/model/RoleData.h"

#include <boost/describe.hpp>

#include <optional>
#include <string_view>

// The hero attribute view of the hero hub. Its rows come with the hero
// information panels; until then it keeps the hero it was given.
class RoleInfoUI : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleInfoUI";

  RoleInfoUI() = default;
  RoleInfoUI(const RoleInfoUI& other) : Behaviour(other) {}

  void SetData(const RoleData& inRole) { ShownRoleID = inRole.StaticID; }
  std::string ShownRoleID;
};
BOOST_DESCRIBE_STRUCT(RoleInfoUI, (engine::Behaviour), ())
