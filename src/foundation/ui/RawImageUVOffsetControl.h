#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <string_view>

// Scrolls the texture of the raw image on its object with game time: the
// drawn rectangle starts at (time × scrollSpeedX, time × scrollSpeedY) and
// keeps its size.
class RawImageUVOffsetControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RawImageUVOffsetControl";

  float scrollSpeedX = 0.01f;
  float scrollSpeedY = 0.01f;
  // The raw image on this object, taken when it is created.
  engine::Ref<engine::RawImage> RawImage;

 protected:
  void Awake() override { RawImage = GetComponent<engine::RawImage>(); }
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(RawImageUVOffsetControl, (engine::Behaviour), (scrollSpeedX, scrollSpeedY))
