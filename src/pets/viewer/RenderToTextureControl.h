#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>
#include <vector>

// The scene's pool of render textures for the 2D character models. Models
// take one at set-up and give it back before their owner destroys them, so
// switching models within a scene makes no new texture. The pool lives on
// an ordinary scene object: a scene change destroys it with every pooled
// texture, and the next use makes a new one.
//
// Main thread only.
class RenderToTextureControl : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "RenderToTextureControl";
  static constexpr std::string_view ObjectName = "RenderToTextures";

  // Last in, first out; no upper bound.
  std::vector<std::shared_ptr<engine::RenderTexture>> RenderTextures;

  // The pool of the scene, made on first use.
  static RenderToTextureControl* Instance();

  // The last pooled texture, or a new square one of the build setting's
  // Live2DRenderSize.
  std::shared_ptr<engine::RenderTexture> CreateTexture();

 protected:
  void OnDestroy() override;

 private:
  static inline engine::Ref<RenderToTextureControl> s_Instance;
};
BOOST_DESCRIBE_STRUCT(RenderToTextureControl, (engine::Behaviour), ())
