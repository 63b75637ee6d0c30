#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// A hit part of a linked monster: a collider below the body that takes hits
// on its own. The combatant remembers the part the last missile struck; the
// part's damage sums and breaking come with the hit parts.
class CharacterControlProxy : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterControlProxy";

  bool IsBroken = false;

  // Whole again: not broken, no damage summed, broken-part objects shown.
  // Filled with the hit parts.
  virtual void Reset() {}
};
BOOST_DESCRIBE_STRUCT(CharacterControlProxy, (engine::Behaviour), ())
