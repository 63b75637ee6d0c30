/*
 * Holds mesh data as parallel arrays plus one triangle index list cut into sub-mesh ranges. The
 * setters check new data against what is already there, so vertices must be set before
 * coordinates, colours and triangles. A refused call logs the reason and leaves the mesh as it
 * was. CombineMeshes joins several meshes into this one, and the loader at the end turns a JSON
 * description into a mesh through the same checked setters.
 */
#include "engine/render/Mesh.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

#include <boost/json.hpp>

#include <algorithm>
#include <array>

namespace engine {

bool Mesh::SetVertices(std::vector<Vector3> vertices) {
  const int count = static_cast<int>(vertices.size());
  // Triangles stay when the vertices change, so they must still fit. Only the upper end is tested
  // because SetTriangles has already refused negative indices.
  if (std::any_of(triangles_.begin(), triangles_.end(), [count](int i) { return i >= count; })) {
    Log::Errorf("[Mesh] '{}': {} vertices are fewer than the triangles name", name, count);
    return false;
  }
  vertices_ = std::move(vertices);
  // Arrays for the old vertices no longer fit.
  if (uv_.size() != vertices_.size()) uv_.clear();
  // Colours survive a change that keeps the vertex count, such as moving the vertices.
  if (colors_.size() != vertices_.size()) colors_.clear();
  return true;
}

// An empty list removes the coordinates; otherwise there must be exactly one per vertex.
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

// Replaces all triangles and sub-meshes with a single sub-mesh. With 4 vertices, {0, 1, 2, 0, 2,
// 3} is accepted as the range {0, 6}, while an index of 4 or a list of 5 indices is refused. An
// empty list leaves no sub-mesh at all.
bool Mesh::SetTriangles(std::vector<int> triangles) {
  const int count = vertexCount();
  if (triangles.size() % 3 != 0 ||
      std::any_of(triangles.begin(), triangles.end(), [count](int i) { return i < 0 || i >= count; })) {
    Log::Errorf("[Mesh] '{}': {} triangle indices are not whole triangles over {} vertices", name, triangles.size(),
                count);
    return false;
  }
  triangles_ = std::move(triangles);
  subMeshes_.clear();
  if (!triangles_.empty()) subMeshes_.push_back({0, triangles_.size()});
  // The bounds cover every vertex, including those no triangle names.
  RecalculateBounds();
  return true;
}

// Returns a copy, empty for a sub-mesh that does not exist. The range counts indices, not
// triangles, and the indices refer to the vertices of the whole mesh.
std::vector<int> Mesh::GetTriangles(int subMesh) const {
  if (subMesh < 0 || subMesh >= subMeshCount()) return {};
  const SubMesh& range = subMeshes_[static_cast<std::size_t>(subMesh)];
  const auto first = triangles_.begin() + static_cast<std::ptrdiff_t>(range.start);
  return std::vector<int>(first, first + static_cast<std::ptrdiff_t>(range.count));
}

// Everything is gathered in local arrays before this mesh is touched, so the mesh may itself be
// one of the entries.
void Mesh::CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes) {
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<int> triangles;
  std::vector<SubMesh> subMeshes;
  bool keepUV = true;
  bool keepColors = true;
  for (const CombineInstance& entry : combine) {
    const Mesh* part = entry.mesh.get();
    // A mesh without triangles has no sub-meshes, but index 0 is still accepted for it and brings
    // in its vertices alone.
    if (!part || entry.subMeshIndex < 0 || entry.subMeshIndex >= std::max(part->subMeshCount(), 1)) {
      Log::Errorf("[Mesh] '{}': a merge entry without a mesh or its sub-mesh {} is left out", name,
                  entry.subMeshIndex);
      continue;
    }
    const int base = static_cast<int>(vertices.size());
    if (part->vertexCount() > 0) {
      // The arrays must match the vertices one to one, so a single part without coordinates drops
      // them for the whole result; colours follow the same rule.
      keepUV = keepUV && part->uv_.size() == part->vertices_.size();
      keepColors = keepColors && part->colors_.size() == part->vertices_.size();
    }
    // All vertices of the part are copied, even when the chosen sub-mesh uses few of them, so its
    // indices need nothing but a shift.
    vertices.insert(vertices.end(), part->vertices_.begin(), part->vertices_.end());
    uv.insert(uv.end(), part->uv_.begin(), part->uv_.end());
    colors.insert(colors.end(), part->colors_.begin(), part->colors_.end());
    const std::size_t start = triangles.size();
    // After a part with 4 vertices, index 2 of the next part becomes 6.
    for (int index : part->GetTriangles(entry.subMeshIndex)) triangles.push_back(base + index);
    // Parts of 6 and 3 indices become the one range {0, 9} when merged, and {0, 6} and {6, 3}
    // otherwise. Growing the last range works because the new indices directly follow it.
    if (mergeSubMeshes && !subMeshes.empty())
      subMeshes.back().count += triangles.size() - start;
    else
      subMeshes.push_back({start, triangles.size() - start});
  }
  // Only now is the old content no longer needed; the name is kept.
  Clear();
  vertices_ = std::move(vertices);
  if (keepUV && uv.size() == vertices_.size()) uv_ = std::move(uv);
  if (keepColors && colors.size() == vertices_.size()) colors_ = std::move(colors);
  triangles_ = std::move(triangles);
  subMeshes_ = std::move(subMeshes);
  RecalculateBounds();
}

void Mesh::Clear() {
  vertices_.clear();
  uv_.clear();
  colors_.clear();
  triangles_.clear();
  subMeshes_.clear();
  bounds_ = Bounds();
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = Bounds();
    return;
  }
  // Starts from a box of no size at the first vertex. Starting from one at the origin would
  // stretch the bounds of a mesh that lies between x = 5 and x = 7 back to 0.
  bounds_ = Bounds(vertices_.front(), Vector3::zero());
  for (const Vector3& v : vertices_) bounds_.Encapsulate(v);
}

namespace {

// [[x, y, ...], ...] of `size` numbers each; false when it is anything else.
template <typename V, std::size_t N>
bool ReadPoints(const boost::json::value* value, std::vector<V>& out, std::string& error) {
  // An absent key is no error and leaves the list empty.
  if (!value) return true;
  const boost::json::array* points = value->if_array();
  if (!points) return (error = "not a list of points", false);
  for (const boost::json::value& point : *points) {
    const boost::json::array* numbers = point.if_array();
    if (!numbers || numbers->size() != N) return (error = "a point of the wrong size", false);
    std::array<float, N> read{};
    for (std::size_t i = 0; i < N; ++i) {
      const boost::json::value& n = (*numbers)[i];
      if (!n.is_number()) return (error = "a point with a non-number", false);
      read[i] = static_cast<float>(n.to_number<double>());
    }
    if constexpr (N == 3)
      out.emplace_back(read[0], read[1], read[2]);
    else
      out.emplace_back(read[0], read[1]);
  }
  return true;
}

bool ReadIndices(const boost::json::array& list, std::vector<int>& out, std::string& error) {
  for (const boost::json::value& n : list) {
    // A number written as 3.0 is parsed as a double and refused, even though its value is whole.
    if (!n.is_int64()) return (error = "a triangle index that is not a whole number", false);
    out.push_back(static_cast<int>(n.as_int64()));
  }
  return true;
}

}  // namespace

// Reads "vertices", "uv" and "triangles", where triangles are either one flat list of indices or a
// list of such lists, one per sub-mesh. Returns null when the file is absent or does not read.
std::shared_ptr<Mesh> AssetLoader<Mesh>::Load(std::string_view path) {
  static constexpr std::array<std::string_view, 1> kExtension = {".mesh"};
  if (!Resources::Locate(path, kExtension)) return nullptr;
  auto description = Resources::LoadJsonObject(path, ".mesh");
  if (!description) return nullptr;
  const std::string clean = Resources::Normalize(path).value_or(std::string(path));
  auto mesh = std::make_shared<Mesh>();
  mesh->name = clean.substr(clean.rfind('/') + 1);
  std::string error;
  std::vector<Vector3> vertices;
  std::vector<Vector2> uv;
  std::vector<std::vector<int>> subMeshes;
  bool read = ReadPoints<Vector3, 3>(description->if_contains("vertices"), vertices, error) &&
              ReadPoints<Vector2, 2>(description->if_contains("uv"), uv, error);
  if (read)
    if (const boost::json::value* triangles = description->if_contains("triangles")) {
      const boost::json::array* list = triangles->if_array();
      if (!list) {
        // The first element decides which form the list has. An empty list counts as flat and
        // gives one sub-mesh list without indices.
        read = (error = "triangles are not a list", false);
      } else if (!list->empty() && list->front().is_array()) {
        for (const boost::json::value& sub : *list)
          if (read) read = sub.is_array() ? ReadIndices(sub.as_array(), subMeshes.emplace_back(), error)
                                          : (error = "a sub-mesh that is not a list", false);
      } else {
        read = ReadIndices(*list, subMeshes.emplace_back(), error);
      }
    }
  // Vertices go first because the coordinates are checked against their count.
  if (read) read = mesh->SetVertices(std::move(vertices)) && mesh->SetUV(std::move(uv));
  if (read && !subMeshes.empty()) {
    // Each sub-mesh list goes through the checked setter on its own mesh
    // first, then the pieces are merged in order.
    std::vector<CombineInstance> pieces;
    for (std::vector<int>& triangles : subMeshes) {
      // The copy carries the vertices and coordinates, so the indices are checked against the real
      // vertex count.
      auto piece = std::make_shared<Mesh>(*mesh);
      if (!piece->SetTriangles(std::move(triangles))) {
        read = (error = "triangles that are not whole or name missing vertices", false);
        break;
      }
      pieces.push_back({piece, 0});
    }
    if (read && subMeshes.size() == 1) {
      *mesh = *pieces.front().mesh;
    } else if (read) {
      // Every piece repeats the vertices; keep one copy and offset nothing.
      std::vector<int> all;
      // Lists of 6 and 3 indices give the ranges {0, 6} and {6, 3}.
      std::vector<Mesh::SubMesh> ranges;
      for (const CombineInstance& piece : pieces) {
        ranges.push_back({all.size(), piece.mesh->triangles().size()});
        all.insert(all.end(), piece.mesh->triangles().begin(), piece.mesh->triangles().end());
      }
      // The indices passed the same check piece by piece, so this call accepts them. It also
      // resets the mesh to a single sub-mesh, so the ranges must be put in afterwards.
      mesh->SetTriangles(std::move(all));
      mesh->subMeshes_ = std::move(ranges);
    }
  }
  if (!read) {
    // The error is empty when a setter refused the data, since setters log their own reason.
    Log::Errorf("[Mesh] {}.mesh: {}", clean, error.empty() ? "does not read" : error);
    return nullptr;
  }
  return mesh;
}

}  // namespace engine
