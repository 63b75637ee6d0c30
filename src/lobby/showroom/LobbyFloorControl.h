#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <cstdint>
#include <string_view>

namespace Game {

// The floor under the showroom hero, placed in the lobby scene: a clear one
// for the pet list and skill previews, a grid for the skill page.
class LobbyFloorControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Game.LobbyFloorControl";
  enum class FloorType : int32_t { None = 0, Transparent = 1, Grid = 2 };

  // Set on the scene object; unset ones are its children of the same name.
  engine::Ref<engine::GameObject> Floor_Transparent;
  engine::Ref<engine::GameObject> Floor_Grid;

  void SetFloorType(FloorType inType);

 protected:
  void Awake() override;
};

}  // namespace Game
BOOST_DESCRIBE_STRUCT(Game::LobbyFloorControl, (engine::Behaviour), (Floor_Transparent, Floor_Grid))
