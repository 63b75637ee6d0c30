#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The lobby's tool bar, as far as the UI framework needs it: ordinary toasts
// asked to sit on the lobby bar hang under its object. The lobby's own work
// fills in the rest of the class.
class LobbyToolBar : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LobbyToolBar";

  // The tool bar of the lobby scene; null outside the lobby.
  static LobbyToolBar* Instance();

 protected:
  void Awake() override;
  void OnDestroy() override;
};
BOOST_DESCRIBE_STRUCT(LobbyToolBar, (engine::Behaviour), ())
