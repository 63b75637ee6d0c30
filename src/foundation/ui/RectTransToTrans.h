#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

#include <boost/describe.hpp>

#include <string_view>

// Places a 3D object (an effect) at the screen point of a UI rectangle,
// facing the main camera: the rectangle's position is read as a screen
// point (x, y) at depth z, turned into a world point by the main camera,
// and Offset is added. Runs when it first runs, and again through Reset.
class RectTransToTrans : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RectTransToTrans";

  engine::Ref<engine::RectTransform> RectTrans;
  engine::Vector3 Offset;

  // Nothing without the rectangle or a main camera.
  void Reset();

 protected:
  void Start() override { Reset(); }
};
BOOST_DESCRIBE_STRUCT(RectTransToTrans, (engine::Behaviour), (RectTrans, Offset))
