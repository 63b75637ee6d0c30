#pragma once

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {

// Triangles over vertices with one set of texture coordinates and vertex
// colours, headless: the arrays are the state. The per-vertex arrays must
// match the vertex count (or be empty), and the triangles must be whole and
// name existing vertices; a setter that is handed anything else logs the
// fault and leaves the mesh as it was. So code that rebuilds a mesh clears
// it, then sets vertices before the rest.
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

  // Empties every array.
  void Clear();
  // The box around the vertices (an empty box at the origin without any).
  void RecalculateBounds();

 private:
  std::vector<Vector3> vertices_;
  std::vector<Vector2> uv_;
  std::vector<Color> colors_;
  std::vector<int> triangles_;
  Bounds bounds_;
};

}  // namespace engine
