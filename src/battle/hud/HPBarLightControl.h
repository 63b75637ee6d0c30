#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <string_view>

// A glint riding the filled edge of an image-filled bar: each frame it sits
// at the bar's width times its fill amount, in its parent's coordinates.
class HPBarLightControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "HPBarLightControl";

  engine::Ref<engine::Image> HPBar;
  engine::Ref<engine::Image> SelfImage;
  // Taken from HPBar's rectangle on the first frame.
  float HPBarWidth = 0;

 protected:
  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(HPBarLightControl, (engine::Behaviour), (HPBar))
