/*
 * Gives a filter its own mesh on first request, copying a shared one if present.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

const std::shared_ptr<Mesh>& MeshFilter::mesh() {
  if (!ownMesh_ || !sharedMesh) {
    sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
    ownMesh_ = true;
  }
  return sharedMesh;
}

}  // namespace engine
