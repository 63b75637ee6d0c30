#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

namespace engine {

// Casts its material onto the surfaces in front of it (ground markings such
// as skill warnings), headless: the projection's shape is the state.
class Projector : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Projector";

  std::shared_ptr<Material> material;
  bool orthographic = true;
  // Half the projected area's height in world units, when orthographic.
  float orthographicSize = 1.0f;
  float fieldOfView = 30.0f;
  float nearClipPlane = 0.1f;
  float farClipPlane = 100.0f;
  // One bit per layer the projection leaves out.
  int ignoreLayers = 0;
};
BOOST_DESCRIBE_STRUCT(Projector, (Behaviour),
                      (material, orthographic, orthographicSize, fieldOfView, nearClipPlane, farClipPlane,
                       ignoreLayers))

}  // namespace engine
