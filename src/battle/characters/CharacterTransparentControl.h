#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

#include <boost/describe.hpp>

#include <map>
#include <memory>
#include <string_view>
#include <vector>

class GameCameraControl;

// Makes the controlled hero see-through while scenery or enemies stand
// between it and the battle camera: each frame the look of the last frame is
// undone, and one ray from the camera decides whether this frame needs it.
// The combatant adds it to player-camp bodies when the build asks for
// see-through players. Main thread only.
class CharacterTransparentControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "CharacterTransparentControl";

  // The battle camera, found on the main camera at the first update.
  engine::Ref<::GameCameraControl> CameraControl;
  // The renderers under the component, taken at first activation.
  std::vector<engine::Ref<engine::Renderer>> SkinnedMeshRenderer;
  bool m_RenderersTaken = false;
  // The materials saved while see-through, per renderer.
  std::vector<std::pair<engine::Ref<engine::Renderer>, std::vector<std::shared_ptr<engine::Material>>>>
      TransparentMap;

 protected:
  void Start() override;
  void Update() override;

 private:
  void TakeRenderers();
};
BOOST_DESCRIBE_STRUCT(CharacterTransparentControl, (engine::Behaviour), ())
