#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"

#include <boost/describe.hpp>

#include <string_view>

// A key-driven mover for trying a body in a scene by hand: W forward and S
// back at speed 10 (W wins when both are held), A and D turn 2 degrees a
// frame.
class TestRole : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "TestRole";
  static constexpr float Speed = 10;
  static constexpr float TurnDegrees = 2;

  engine::Ref<engine::Rigidbody> _Rigibody;

 protected:
  void Awake() override;
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(TestRole, (engine::Behaviour), ())

// Logs the texture coordinate count of its object's mesh every frame.
class MeshTextureUVTool : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "MeshTextureUVTool";

 protected:
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(MeshTextureUVTool, (engine::Behaviour), ())
