#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
  const int count = static_cast<int>(vertices.size());
  if (std::any_of(triangles_.begin(), triangles_.end(), [count](int i) { return i >= count; })) {
    Log::Errorf("[Mesh] '{}': {} vertices are fewer than the triangles name", name, count);
    return false;
  }
  vertices_ = std::move(vertices);
  // Arrays for the old vertices no longer fit.
  if (uv_.size() != vertices_.size()) uv_.clear();
  if (colors_.size() != vertices_.size()) colors_.clear();
  return true;
}

bool Mesh::SetUV(std::vector<Vector2> uv) {
  if (!uv.empty() && uv.size() != vertices_.size()) {
    Log::Errorf("[Mesh] '{}': {} texture coordinates for {} vertices", name, uv.size(), vertices_.size());
    return false;
  }
  uv_ = std::move(uv);
  return true;
}

bool Mesh::SetColors(std::vector<Color> colors) {
  if (!colors.empty() && colors.size() != vertices_.size()) {
    Log::Errorf("[Mesh] '{}': {} colours for {} vertices", name, colors.size(), vertices_.size());
    return false;
  }
  colors_ = std::move(colors);
  return true;
}

bool Mesh::SetTriangles(std::vector<int> triangles) {
  const int count = vertexCount();
  if (triangles.size() % 3 != 0 ||
      std::any_of(triangles.begin(), triangles.end(), [count](int i) { return i < 0 || i >= count; })) {
    Log::Errorf("[Mesh] '{}': {} triangle indices are not whole triangles over {} vertices", name, triangles.size(),
                count);
    return false;
  }
  triangles_ = std::move(triangles);
  RecalculateBounds();
  return true;
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  bounds_ = Bounds();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  bounds_ = Bounds(vertices_.front(), Vector3::zero());
  for (const Vector3& v : vertices_) bounds_.Encapsulate(v);
}

}  // namespace engine
