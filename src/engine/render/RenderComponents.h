#pragma once

namespace engine::render {

// Registers the render component types (Camera, MeshRenderer, ParticleSystem,
// Light, ...) with the template reader, so templates and scenes can name
// them. Safe to call more than once.
void RegisterComponents();

}  // namespace engine::render
