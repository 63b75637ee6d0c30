#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string>
#include <string_view>

namespace Game {

// The lobby's 2D pet display on the showroom object. The layered 2D
// character runtime comes with the pets' own screens; until then it holds
// only the id of the pet whose character it shows.
class LobbyPetLive2DControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Game.LobbyPetLive2DControl";

  // The pet id of the loaded character; empty while none is loaded.
  std::string Model;
};

}  // namespace Game
BOOST_DESCRIBE_STRUCT(Game::LobbyPetLive2DControl, (engine::Behaviour), ())
