#pragma once

namespace engine {

// The render quality switches the game sets at run time. The stand-in only
// records them. Process-wide; main thread only.
class QualitySettings {
 public:
  // Multisample count: 0 (off), 2, 4 or 8. Other values read as 0, as the
  // devices' drivers treat them.
  static int antiAliasing();
  static void SetAntiAliasing(int samples);

  static void Reset();
};

}  // namespace engine
