#pragma once

// The frame-rate and memory overlay, and the loading-log overlay. The
// overlays come with the developer tools; until then they only keep
// whether they are shown.
//
// Process-wide; main thread only.
class DebugInfoUI {
 public:
  static void Show() { IsShown = true; }
  static void Hide() { IsShown = false; }
  static inline bool IsShown = false;
};

class PrintLogUIControl {
 public:
  static void Show() { IsShown = true; }
  static void Hide() { IsShown = false; }
  static inline bool IsShown = false;
};
