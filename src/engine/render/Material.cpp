#include "engine/render/Material.h"

namespace engine {

bool Material::HasProperty(std::string_view property) const {
  return colors_.find(property) != colors_.end() || floats_.find(property) != floats_.end() ||
         textures_.find(property) != textures_.end();
}

Color Material::GetColor(std::string_view property) const {
  auto it = colors_.find(property);
  return it == colors_.end() ? Color::clear() : it->second;
}

float Material::GetFloat(std::string_view property) const {
  auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view property) const {
  auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

}  // namespace engine
