#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// Removes its object `lifetime` seconds of game time after the object is
// created (counted while the object is active).
//
// Placed on scene objects and effect templates by authoring. Main thread
// only.
class Destroy : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Destroy";

  float lifetime = 2;

 protected:
  void Awake() override;
};
BOOST_DESCRIBE_STRUCT(Destroy, (engine::Behaviour), (lifetime))
