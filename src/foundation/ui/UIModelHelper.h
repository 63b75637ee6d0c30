#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// The scene's one model-helper object: the first one found in the loaded
// scene, else a new one (not kept across scene loads). It holds nothing;
// screens look it up as the anchor of their 3D models.
class UIModelHelper : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UIModelHelper";

  static UIModelHelper* Instance();
};
BOOST_DESCRIBE_STRUCT(UIModelHelper, (engine::Behaviour), ())
