#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Renderer.h"

#include <boost/describe.hpp>

#include <string_view>

// Scrolls the main texture of one material of the renderer on its object
// with game time: the offset is (time × scrollSpeedX, time × scrollSpeedY).
// It changes the renderer's own copy of the material, never the shared one,
// and does nothing when the renderer has no material at Index.
class UVOffsetControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "UVOffsetControl";

  int Index = 0;
  float scrollSpeedX = 0.01f;
  float scrollSpeedY = 0.01f;
  // The renderer on this object, taken when it is created.
  engine::Ref<engine::Renderer> SelfRenderer;

 protected:
  void Awake() override { SelfRenderer = GetComponent<engine::Renderer>(); }
  void Update() override;
};
BOOST_DESCRIBE_STRUCT(UVOffsetControl, (engine::Behaviour), (Index, scrollSpeedX, scrollSpeedY))
