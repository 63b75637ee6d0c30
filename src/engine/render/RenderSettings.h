#pragma once

#include "engine/render/Material.h"

#include <memory>

namespace engine {

// The active scene's render settings: so far its sky material, which a
// scene may leave empty. A scene load leaves it as it was; tests reset it.
// Main thread only.
class RenderSettings {
 public:
  static const std::shared_ptr<Material>& skybox() { return Skybox(); }
  static void set_skybox(std::shared_ptr<Material> value) { Skybox() = std::move(value); }
  static void Reset() { Skybox().reset(); }

 private:
  static std::shared_ptr<Material>& Skybox() {
    static std::shared_ptr<Material> skybox;
    return skybox;
  }
};

}  // namespace engine
