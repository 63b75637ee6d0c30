#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

// Draws its object with materials, one per slot. The shared materials may be
// used by many renderers; `materials()` gives this renderer copies of its
// own, made the first time it is asked and kept from then on, so changing
// them changes nothing else.
class Renderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "Renderer";

  Renderer() = default;
  // A copy draws with the same shared materials and makes its own copies
  // when it needs them.
  Renderer(const Renderer& other) : Component(other), sharedMaterials(other.sharedMaterials) {}

  std::vector<std::shared_ptr<Material>> sharedMaterials;

  const std::vector<std::shared_ptr<Material>>& materials();
  bool HasOwnMaterials() const { return ownMaterials_; }

 private:
  bool ownMaterials_ = false;
};

}  // namespace engine
