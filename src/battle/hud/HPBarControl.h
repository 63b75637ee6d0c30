#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>

class CharacterControl;

// A big HP bar of the battle HUD (the controlled hero's, the boss's). So far
// it keeps the combatant it is bound to; drawing comes with the HP bars.
class HPBarControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "HPBarControl";

  ::CharacterControl* CharacterControl() const { return m_CharacterControl.get(); }
  void set_CharacterControl(::CharacterControl* inCharacter) { m_CharacterControl = inCharacter; }

 private:
  engine::Ref<::CharacterControl> m_CharacterControl;
};
BOOST_DESCRIBE_STRUCT(HPBarControl, (engine::Behaviour), ())
