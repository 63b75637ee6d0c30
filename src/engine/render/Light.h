#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

namespace engine {

enum class LightShadows { None, Hard, Soft };
BOOST_DESCRIBE_ENUM(LightShadows, None, Hard, Soft)

// A scene light, headless: its shadow settings and the layers it reaches are
// the state.
class Light : public Behaviour {
 public:
  static constexpr std::string_view kTypeName = "Light";

  LightShadows shadows = LightShadows::None;
  float shadowStrength = 1.0f;
  float shadowBias = 0.05f;
  float shadowNormalBias = 0.4f;
  // One bit per layer; all layers by default.
  int cullingMask = -1;
};
BOOST_DESCRIBE_STRUCT(Light, (Behaviour), (shadows, shadowStrength, shadowBias, shadowNormalBias, cullingMask))

}  // namespace engine
