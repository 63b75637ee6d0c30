#pragma once

// The rune screen. Only its operation modes are here so far; the screen
// comes with the runes.
class RuneUIPanel {
 public:
  enum class eOperationMode { Normal = 0 };
};
