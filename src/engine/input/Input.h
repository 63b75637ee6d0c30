#pragma once

#include "engine/core/Math.h"

#include <bitset>
#include <map>
#include <optional>
#include <string>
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
  LeftBracket, RightBracket,
  // The left mouse button, held like a key.
  Mouse0,
  // Buttons of any connected game pad, held like keys.
  JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
  JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8,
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

// The game pad's buttons as key codes (0 to 8).
std::optional<KeyCode> JoystickButton(int index);

// Key, touch and game-pad state of the current frame. What tests and the
// command line press takes effect at the next frame's input phase, as a real
// device's events would.
//
// Game pads: the named axes the game reads ("Horizontal" and "Vertical" for
// the left stick, "RHorizontal" for the right stick's x) run from -1 to 1 and
// read 0 until set; buttons are JoystickButton0..8; the connected pads are a
// list of names, empty when none is connected.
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

  // The axis holds the value (clamped to -1..1) from the next frame on.
  void SetAxis(std::string_view axis, float value);
  // The connected pads from the next frame on; an empty list disconnects all.
  void SetJoystickNames(std::vector<std::string> names);

  bool GetKey(KeyCode key) const { return held_.test(Index(key)); }
  bool GetKeyDown(KeyCode key) const { return down_.test(Index(key)); }
  bool GetKeyUp(KeyCode key) const { return up_.test(Index(key)); }
  bool anyKey() const { return held_.any(); }
  bool anyKeyDown() const { return down_.any(); }
  const std::vector<Touch>& touches() const { return touches_; }
  float GetAxis(std::string_view axis) const;
  const std::vector<std::string>& joystickNames() const { return joystickNames_; }

 private:
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  enum class EventKind { KeyDown, KeyUp, TouchDown, TouchMove, TouchUp, Axis, Pads };
  struct Event {
    EventKind kind;
    KeyCode key = KeyCode::None;
    int fingerId = 0;
    Vector2 position;
    std::string axis;
    float value = 0;
    std::vector<std::string> names;
  };

  static constexpr std::size_t kKeys = static_cast<std::size_t>(KeyCode::Count);
  std::bitset<kKeys> held_, down_, up_;
  std::vector<Touch> touches_;
  std::map<std::string, float, std::less<>> axes_;
  std::vector<std::string> joystickNames_;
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
  static float GetAxis(std::string_view axis);
  static std::vector<std::string> GetJoystickNames();
};

}  // namespace engine
