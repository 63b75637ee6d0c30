#pragma once

class GameControl;

// Markers of a hot-fix scheme the game does not use. They carry nothing and
// nothing reads them; the loader is an empty hook that nothing calls. Code
// that arrives with a patch is never run: patches bring resources only.
struct HotFixClassAttribute {};
struct HotFixExtraClassAttribute {};
struct HotFixInitMethodAttribute {};
struct NoHotFixMethodAttribute {};

class HotFixLoader {
 public:
  static void InitHotFix(GameControl&) {}
};
