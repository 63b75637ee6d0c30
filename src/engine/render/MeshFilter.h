#pragma once

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

#include <boost/describe.hpp>

#include <memory>
#include <string_view>

namespace engine {

// Holds the mesh its object's renderer draws. `mesh()` is this filter's own
// mesh: a copy of the shared one, made the first time it is asked (an empty
// mesh when there is none), so code that builds geometry every frame never
// touches a mesh others draw.
class MeshFilter : public Component {
 public:
  static constexpr std::string_view kTypeName = "MeshFilter";

  MeshFilter() = default;
  // A copy draws the same shared mesh and makes its own when asked.
  MeshFilter(const MeshFilter& other) : Component(other), sharedMesh(other.sharedMesh) {}

  std::shared_ptr<Mesh> sharedMesh;

  const std::shared_ptr<Mesh>& mesh();
  // Takes the mesh itself as this filter's own.
  void set_mesh(std::shared_ptr<Mesh> value) {
    sharedMesh = std::move(value);
    ownMesh_ = true;
  }

 private:
  bool ownMesh_ = false;
};
BOOST_DESCRIBE_STRUCT(MeshFilter, (Component), ())

}  // namespace engine
