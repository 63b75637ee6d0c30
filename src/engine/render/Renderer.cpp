/*
 * Manages a renderer's material slots and works out whether and where its object appears. The
 * material methods share one list, and a flag records whether its entries already belong to this
 * renderer.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>
#include <cstddef>

namespace engine {

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  if (!ownMaterials_) {
    // The copies replace the shared entries in place. Null slots stay null, so slot numbers do not
    // shift.
    for (auto& material : sharedMaterials)
      if (material) material = std::make_shared<Material>(*material);
    ownMaterials_ = true;
  }
  return sharedMaterials;
}

void Renderer::set_materials(std::vector<std::shared_ptr<Material>> value) {
  sharedMaterials = std::move(value);
  ownMaterials_ = true;
}

std::shared_ptr<Material> Renderer::material() {
  const auto& own = materials();
  return own.empty() ? nullptr : own.front();
}

void Renderer::set_material(std::shared_ptr<Material> value) {
  // Copies the other slots and sets the flag first; otherwise a later materials() would copy the
  // material handed in here.
  materials();
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(value));
  else
    sharedMaterials.front() = std::move(value);
}

void Renderer::set_sharedMaterial(std::shared_ptr<Material> value) {
  if (sharedMaterials.empty())
    sharedMaterials.push_back(std::move(value));
  else
    sharedMaterials.front() = std::move(value);
}

bool Renderer::isVisible() const {
  const GameObject* go = gameObject();
  if (!enabled_ || !go || go->isAsset() || !go->activeInHierarchy()) return false;
  const Vector3 position = go->transform()->position();
  for (const Camera* camera : Camera::allCameras()) {
    const int layer = go->layer();
    if (!camera->DrawsLayer(layer)) continue;
    const Vector3 v = camera->WorldToViewportPoint(position);
    // A cull distance of 0 means the far plane decides. With a far plane of 100, a distance of 50
    // cuts at 50 and one of 200 still cuts at 100.
    const float cull = layer >= 0 && layer < 32 ? camera->layerCullDistances[static_cast<std::size_t>(layer)] : 0.0f;
    const float farthest = cull > 0.0f ? std::min(cull, camera->farClipPlane) : camera->farClipPlane;
    if (v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f && v.z >= camera->nearClipPlane && v.z <= farthest)
      return true;
  }
  return false;
}

Bounds Renderer::bounds() const {
  const GameObject* go = gameObject();
  if (!go) return {};
  const Transform* transform = go->transform();
  const MeshFilter* filter = go->GetComponent<MeshFilter>();
  if (!filter || !filter->sharedMesh || filter->sharedMesh->vertexCount() == 0) return {transform->position(), {}};
  const Bounds local = filter->sharedMesh->bounds();
  const Matrix4x4 toWorld = transform->localToWorldMatrix();
  const Vector3 lo = local.min(), hi = local.max();
  // Starts from a real corner, so the box does not stretch to the origin.
  Bounds world(toWorld.MultiplyPoint3x4(lo), {});
  // The bits of the number pick the corner: 5 is binary 101, giving hi.x, lo.y, hi.z. Under
  // rotation any corner can become the outermost, so two are not enough.
  for (int corner = 1; corner < 8; ++corner)
    world.Encapsulate(toWorld.MultiplyPoint3x4(
        {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z}));
  return world;
}

}  // namespace engine
