#pragma once

#include "battle/model/UseSkillInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>

class CharacterControl;

// The player's input in a battle, on the battle scene root: the hero it
// steers and the joystick's direction. So far it is told of each cast and
// counts it; the joystick, the buttons and the skill buffer come with the
// battle input.
class UserControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UserControl";

  // The joystick's vector as the input gives it.
  engine::Vector3 NowMoveVector;
  engine::Ref<::CharacterControl> CharacterControl;

  void Init(::CharacterControl* inCharacter) { CharacterControl = inCharacter; }
  // The joystick's direction, flattened and normalised; zero at rest.
  engine::Vector3 GetNowMoveDirection() const;
  // Told of each cast of the main player: the stage statistics count it.
  void OnUseSkill(const UseSkillInfo& inUseSkillInfo);
};
BOOST_DESCRIBE_STRUCT(UserControl, (engine::Behaviour), ())
