#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// Makes the controlled hero see-through while something stands between it
// and the battle camera. The combatant adds it to player-camp bodies when the
// build asks for see-through players; the see-through pass comes with the
// renderer looks.
class CharacterTransparentControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterTransparentControl";
};
BOOST_DESCRIBE_STRUCT(CharacterTransparentControl, (engine::Behaviour), ())
