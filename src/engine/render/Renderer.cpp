#include "engine/render/Renderer.h"

namespace engine {

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  if (!ownMaterials_) {
    for (auto& material : sharedMaterials)
      if (material) material = std::make_shared<Material>(*material);
    ownMaterials_ = true;
  }
  return sharedMaterials;
}

}  // namespace engine
