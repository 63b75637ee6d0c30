#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

#include <boost/describe.hpp>

#include <string_view>
#include <vector>

// Eases every graphic under its object toward a colour and a scale, by the
// blend unscaled frame time × Speed a frame, but never more than a 40 ms
// frame's step (MaxSpeed): a slow frame does not overshoot into a jump.
// The story-dialogue player sets the goals to light or dim a speaker.
class ImageLerpControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "ImageLerpControl";

  engine::Color Color = engine::Color::white();
  engine::Vector3 Scale{1, 1, 1};
  std::vector<engine::Ref<engine::Graphic>> Images;
  float Speed = 13;
  // Speed × 0.04, set when it first runs.
  float MaxSpeed = 0;

  // Takes the graphics under the object again and puts them at the goals
  // at once.
  void RefreshAllImage();

 protected:
  void Start() override;
  void Update() override;

 private:
  void CollectImages();
};
BOOST_DESCRIBE_STRUCT(ImageLerpControl, (engine::Behaviour), (Color, Scale, Speed))
