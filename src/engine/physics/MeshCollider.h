#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

// A collider shaped like its object's mesh. Headless there is no mesh
// geometry to collide with, so it takes no part in contacts or ray casts;
// whether it is enabled, and whether it is convex, is its state.
class MeshCollider : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "MeshCollider";

  bool convex = false;
  bool isTrigger = false;
};
BOOST_DESCRIBE_STRUCT(MeshCollider, (Behaviour), (convex, isTrigger))

}  // namespace engine
