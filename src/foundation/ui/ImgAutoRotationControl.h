#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

#include <boost/describe.hpp>

#include <string_view>

// Turns a "connecting" image clockwise in fixed steps of RotationAngle
// degrees, one on the first frame after each RotationTime seconds of real
// time, so it keeps turning while the game is paused.
class ImgAutoRotationControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ImgAutoRotationControl";

  engine::Ref<engine::Image> ConnectionImg;
  float RotationTime = 0.1f;
  float RotationAngle = 30;
  float LastUpdateTime = 0;

 protected:
  void Start() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(ImgAutoRotationControl, (engine::Behaviour), (ConnectionImg, RotationTime, RotationAngle))
