#pragma once

namespace engine::audio {

// Registers AudioSource and AudioListener with the template reader, so
// templates and scenes can name them. Safe to call more than once.
void RegisterComponents();

}  // namespace engine::audio
