#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <boost/describe.hpp>

#include <string_view>

// Keeps a world-space UI element (an overhead bar) over a 3D object: after
// all movement of the frame it sits Height above the object and 0.1 toward
// the camera (against the world's forward axis), at scale (10, 10, 1).
// Nothing happens while Follow3D is unset.
//
// The overhead health bars derive from it; their LateUpdate does its own
// work and calls FollowPlacement for the placing.
class UIFollow3DControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UIFollow3DControl";

  engine::Ref<engine::Transform> Follow3D;
  float Height = 1;

 protected:
  void LateUpdate() override { FollowPlacement(); }
  virtual void FollowPlacement();
};
BOOST_DESCRIBE_STRUCT(UIFollow3DControl, (engine::Behaviour), (Follow3D, Height))
