#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The player-card panel. Its contents come with the hero screens; the lobby
// only needs to recognise it among its open panels.
class PlayerInfoPanel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "PlayerInfoPanel";
};
BOOST_DESCRIBE_STRUCT(PlayerInfoPanel, (engine::Behaviour), ())
