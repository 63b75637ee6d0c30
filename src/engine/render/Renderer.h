#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
BOOST_DESCRIBE_ENUM(ShadowCastingMode, Off, On, TwoSided, ShadowsOnly)
enum class ReflectionProbeUsage { Off, BlendProbes, BlendProbesAndSkybox, Simple };
BOOST_DESCRIBE_ENUM(ReflectionProbeUsage, Off, BlendProbes, BlendProbesAndSkybox, Simple)

// Draws its object with materials, one per slot. The shared materials may be
// used by many renderers; `materials()` gives this renderer copies of its
// own, made the first time it is asked and kept from then on, so changing
// them changes nothing else. Templates name the shared materials by path.
class Renderer : public Component {
 public:
  static constexpr std::string_view kTypeName = "Renderer";

  Renderer() = default;
  // A copy draws with the same shared materials and makes its own copies
  // when it needs them.
  Renderer(const Renderer& other)
      : Component(other),
        sharedMaterials(other.sharedMaterials),
        shadowCastingMode(other.shadowCastingMode),
        receiveShadows(other.receiveShadows),
        reflectionProbeUsage(other.reflectionProbeUsage),
        enabled_(other.enabled_) {}

  std::vector<std::shared_ptr<Material>> sharedMaterials;
  // Headless these draw nothing; they are kept for the code that sets them.
  ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
  bool receiveShadows = true;
  ReflectionProbeUsage reflectionProbeUsage = ReflectionProbeUsage::BlendProbes;

  bool enabled() const { return enabled_; }
  void set_enabled(bool value) { enabled_ = value; }

  const std::vector<std::shared_ptr<Material>>& materials();
  // This renderer's own materials from now on, taken as they are.
  void set_materials(std::vector<std::shared_ptr<Material>> value);
  bool HasOwnMaterials() const { return ownMaterials_; }

  // The first slot: its own copy (made as `materials()` makes them), or the
  // shared one. Null without slots.
  std::shared_ptr<Material> material();
  // Puts the material itself into the first slot, as one of this renderer's
  // own; the other slots get their own copies.
  void set_material(std::shared_ptr<Material> value);
  std::shared_ptr<Material> sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
  }
  void set_sharedMaterial(std::shared_ptr<Material> value);

  // Seen by a camera: enabled, on an active object, and the object's
  // position inside the view of an enabled camera that draws its layer.
  bool isVisible() const;

  // The world box around the mesh of its object's MeshFilter, as the
  // object's transform places, turns and scales it; without a mesh, an empty
  // box at the object's position.
  Bounds bounds() const;

 private:
  bool enabled_ = true;
  bool ownMaterials_ = false;
};
BOOST_DESCRIBE_STRUCT(Renderer, (Component),
                      (sharedMaterials, shadowCastingMode, receiveShadows, reflectionProbeUsage))

class MeshRenderer : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "MeshRenderer";
};
BOOST_DESCRIBE_STRUCT(MeshRenderer, (Renderer), ())

// A renderer that bends its own mesh with a skeleton: bone i of the mesh's
// vertex weights is bones[i]. Headless nothing is bent; the mesh, bones and
// root bone are the state, and the kind is what the game picks renderers out
// by. Templates name the mesh by path and the bones by object path.
class SkinnedMeshRenderer : public Renderer {
 public:
  static constexpr std::string_view kTypeName = "SkinnedMeshRenderer";

  std::shared_ptr<Mesh> sharedMesh;
  std::vector<Ref<Transform>> bones;
  Ref<Transform> rootBone;
};
BOOST_DESCRIBE_STRUCT(SkinnedMeshRenderer, (Renderer), (sharedMesh, bones, rootBone))

}  // namespace engine
