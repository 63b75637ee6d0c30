#pragma once

#include "engine/core/Math.h"

#include <bitset>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class KeyCode {
  None,
  Escape, Return, Space, Backspace, Tab,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  // The left mouse button, held like a key.
  Mouse0,
  Count
};

std::string_view KeyCodeName(KeyCode key);
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// Key and touch state of the current frame. What tests and the command line
// press takes effect at the next frame's input phase, as a real device's
// events would.
class InputState {
 public:
  void BeginFrame();

  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  // Down in the next frame, up in the one after.
  void TapKey(KeyCode key);

  void TouchDown(int fingerId, Vector2 position);
  void TouchMove(int fingerId, Vector2 position);
  void TouchUp(int fingerId);

  bool GetKey(KeyCode key) const { return held_.test(Index(key)); }
  bool GetKeyDown(KeyCode key) const { return down_.test(Index(key)); }
  bool GetKeyUp(KeyCode key) const { return up_.test(Index(key)); }
  bool anyKey() const { return held_.any(); }
  bool anyKeyDown() const { return down_.any(); }
  const std::vector<Touch>& touches() const { return touches_; }

 private:
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  enum class EventKind { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp };
  struct Event {
    EventKind kind;
    KeyCode key = KeyCode::None;
    int fingerId = 0;
    Vector2 position;
  };

  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  std::bitset<kKeys> held_, down_, up_;
  std::vector<Touch> touches_;
  std::vector<Event> next_;   // applied at the next frame
  std::vector<Event> later_;  // applied the frame after
};

// Static access to the current runtime's input, in the engine's usual form.
class Input {
 public:
  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();
  static int touchCount();
  static Touch GetTouch(int index);
};

}  // namespace engine
