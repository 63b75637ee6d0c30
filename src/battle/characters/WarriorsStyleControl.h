#pragma once

#include "battle/model/UseSkillInfo.h"
#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The HUD's A/B button set. It is told of every cast of the main player, so
// its combo count follows the skills however they were cast; the buttons and
// their combo rules come with the button styles.
class WarriorsStyleControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "WarriorsStyleControl";

  bool IsKingMode = false;

  virtual void OnUseSkill(const UseSkillInfo& /*inUseSkillInfo*/) {}
};
BOOST_DESCRIBE_STRUCT(WarriorsStyleControl, (engine::Behaviour), (IsKingMode))
