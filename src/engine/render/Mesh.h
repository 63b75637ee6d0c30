#pragma once

#include "engine/assets/AssetCache.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Mesh;

// Meshes named by path in templates: "<path>.mesh", a JSON object with
// "vertices" ([x, y, z] each), optional "uv" ([u, v] each) and "triangles"
// (one list of indices, or a list of lists, one per sub-mesh).
template <>
struct AssetLoader<Mesh> {
  static constexpr std::string_view kKind = "mesh";
  static std::shared_ptr<Mesh> Load(std::string_view path);
};

// One mesh to merge into another: which of its sub-meshes is taken. The
// merge never moves vertices, so an entry carries no placement.
struct CombineInstance {
  std::shared_ptr<Mesh> mesh;
  int subMeshIndex = 0;
};

// Triangles over vertices with one set of texture coordinates and vertex
// colours, headless: the arrays are the state. The per-vertex arrays must
// match the vertex count (or be empty), and the triangles must be whole and
// name existing vertices; a setter that is handed anything else logs the
// fault and leaves the mesh as it was. So code that rebuilds a mesh clears
// it, then sets vertices before the rest.
//
// The triangles are split into sub-meshes, consecutive runs of the one
// triangle list, one per material of the renderer that draws the mesh;
// setting the whole list makes it a single sub-mesh.
//
// Meshes are shared through shared_ptr; main thread only.
class Mesh {
 public:
  std::string name;

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<int>& triangles() const { return triangles_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }
  const Bounds& bounds() const { return bounds_; }

  // False (logged, nothing changed) when the triangles in place name
  // vertices beyond the new count. A new count drops the texture coordinates
  // and colours, which no longer fit.
  bool SetVertices(std::vector<Vector3> vertices);
  bool SetUV(std::vector<Vector2> uv);
  bool SetColors(std::vector<Color> colors);
  // Also recalculates the bounds.
  bool SetTriangles(std::vector<int> triangles);

  // None for a mesh without triangles.
  int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
  // The triangles of one sub-mesh; empty for an index it does not have.
  std::vector<int> GetTriangles(int subMesh) const;

  // Rebuilds this mesh from the entries, in order: their vertices appended,
  // each entry's sub-mesh its own sub-mesh here, or all of them one when
  // mergeSubMeshes is set. Texture coordinates and colours are kept only
  // when every merged mesh with vertices has them. An entry without a mesh,
  // or naming a sub-mesh its mesh lacks, adds nothing (logged).
  void CombineMeshes(const std::vector<CombineInstance>& combine, bool mergeSubMeshes = false);

  // Empties every array.
  void Clear();
  // The box around the vertices (an empty box at the origin without any).
  void RecalculateBounds();

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  friend struct AssetLoader<Mesh>;

  // Start and length of each sub-mesh in triangles_.
  struct SubMesh {
    std::size_t start = 0;
    std::size_t count = 0;
  };
  std::vector<SubMesh> subMeshes_;
  Bounds bounds_;
};

}  // namespace engine
