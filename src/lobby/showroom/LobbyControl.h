#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

namespace Game {

// The lobby's 3D showroom root on the lobby camera. The showroom's hero, pet
// and weapon models and its camera come with the showroom; until then the
// root only answers the main screen's calls.
class LobbyControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Game.LobbyControl";

  // The showroom of the lobby scene; null outside it.
  static LobbyControl* Instance();

  void Init();
  // Hides the showroom's hero, its pet and its weapon model, each when it
  // exists.
  void HideModels() {}

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace Game
BOOST_DESCRIBE_STRUCT(Game::LobbyControl, (engine::Behaviour), ())
