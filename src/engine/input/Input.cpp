/*
 * Collects key, touch and pad changes in queues and turns them into frame state when a frame
 * begins. The setters on InputState only append events; BeginFrame replays them in order into the
 * held, down and up bits, the touch list, the axes and the pad names. Queries therefore keep
 * giving the same answers until BeginFrame runs again. Input forwards its static calls to the
 * InputState of the current Runtime, and the name lookups share one set of tables in both
 * directions.
 */
#include "engine/input/Input.h"

#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace engine {

namespace {

struct KeyName {
  KeyCode key;
  std::string_view name;
};

// The size has to match the list: extra entries do not compile, while a larger size would leave
// value-initialised entries with an empty name at the end.
constexpr std::array<KeyName, 34> kNamed{{
    {KeyCode::Escape, "Escape"},       {KeyCode::Return, "Return"},     {KeyCode::Space, "Space"},
    {KeyCode::Backspace, "Backspace"}, {KeyCode::Tab, "Tab"},           {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"}, {KeyCode::LeftArrow, "LeftArrow"}, {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::F1, "F1"},               {KeyCode::F2, "F2"},             {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},               {KeyCode::F5, "F5"},             {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},               {KeyCode::F8, "F8"},             {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},             {KeyCode::F11, "F11"},           {KeyCode::F12, "F12"},
    {KeyCode::Mouse0, "Mouse0"},       {KeyCode::None, "None"},
    {KeyCode::LeftBracket, "LeftBracket"}, {KeyCode::RightBracket, "RightBracket"},
    {KeyCode::JoystickButton0, "JoystickButton0"}, {KeyCode::JoystickButton1, "JoystickButton1"},
    {KeyCode::JoystickButton2, "JoystickButton2"}, {KeyCode::JoystickButton3, "JoystickButton3"},
    {KeyCode::JoystickButton4, "JoystickButton4"}, {KeyCode::JoystickButton5, "JoystickButton5"},
    {KeyCode::JoystickButton6, "JoystickButton6"}, {KeyCode::JoystickButton7, "JoystickButton7"},
    {KeyCode::JoystickButton8, "JoystickButton8"},
}};

// Must equal the run of consecutive JoystickButton codes in KeyCode. With 9, index 8 is the last
// button; index 9 would land on KeyCode::Count.
constexpr int kJoystickButtons = 9;

// "Alpha0".."Alpha9" and "A".."Z", built once.
const std::vector<std::pair<KeyCode, std::string>>& Generated() {
  // KeyCodeName hands out views into these strings, so the vector must stay alive and unchanged
  // after it is built.
  static const auto names = [] {
    std::vector<std::pair<KeyCode, std::string>> out;
    // Relies on Alpha0 to Alpha9 being consecutive in KeyCode: i = 7 gives Alpha7 with the text
    // "Alpha7".
    for (int i = 0; i < 10; ++i)
      out.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), "Alpha" + std::to_string(i));
    for (int i = 0; i < 26; ++i)
      out.emplace_back(static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), std::string(1, static_cast<char>('A' + i)));
    return out;
  }();
  return names;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  for (const auto& k : kNamed)
    if (k.key == key) return k.name;
  for (const auto& [code, name] : Generated())
    if (code == key) return name;
  // A value outside the named codes, such as KeyCode::Count, shares its text with KeyCode::None
  // and so does not read back as itself.
  return "None";
}

std::optional<KeyCode> JoystickButton(int index) {
  if (index < 0 || index >= kJoystickButtons) return std::nullopt;
  return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + index);
}

// The match is exact, including case. An unknown name gives nullopt, which differs from the name
// "None", a valid key code.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (const auto& k : kNamed)
    if (k.name == name) return k.key;
  for (const auto& [code, text] : Generated())
    if (text == name) return code;
  return std::nullopt;
}

void InputState::BeginFrame() {
  down_.reset();
  up_.reset();
  // Ended touches are dropped here and not when the finger lifts, so game code can see the Ended
  // phase for one whole frame.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  // The default for a touch without events in this frame; the replay below overrides it where
  // there are some.
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  // The batch is taken out first, then the later queue moves up. A tap queued before frame 1 is
  // thus down in frame 1 and up in frame 2, its release ahead of anything queued in between.
  std::vector<Event> events = std::move(next_);
  next_ = std::move(later_);
  // A moved-from vector has an unspecified content, so it is emptied explicitly.
  later_.clear();
  for (const Event& e : events) {
    switch (e.kind) {
      case EventKind::KeyDown:
        // The edge is set only when the held state changes, so repeated presses give one down. A
        // press and release in the same batch leave both down and up set with the key not held.
        if (!held_.test(Index(e.key))) down_.set(Index(e.key));
        held_.set(Index(e.key));
        break;
      case EventKind::KeyUp:
        if (held_.test(Index(e.key))) up_.set(Index(e.key));
        held_.reset(Index(e.key));
        break;
      case EventKind::TouchDown:
        touches_.push_back(Touch{e.fingerId, e.position, {}, TouchPhase::Began});
        break;
      case EventKind::TouchMove:
        for (Touch& t : touches_)
          if (t.fingerId == e.fingerId) {
            // Moves in one batch add up: from (10, 20) to (15, 20) and then (18, 24) gives (5, 0)
            // + (3, 4) = (8, 4).
            t.deltaPosition = t.deltaPosition + (e.position - t.position);
            t.position = e.position;
            // Began outranks Moved, so a finger that lands and moves in one batch is still
            // reported as new, with its delta filled in.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
          }
        break;
      case EventKind::TouchUp:
        // The last position is kept. A finger that lands and lifts within one batch shows up as
        // Ended without ever reading as Began.
        for (Touch& t : touches_)
          if (t.fingerId == e.fingerId) t.phase = TouchPhase::Ended;
        break;
      case EventKind::Axis:
        axes_.insert_or_assign(e.axis, e.value);
        break;
      case EventKind::Pads:
        joystickNames_ = e.names;
        break;
    }
  }
}

void InputState::PressKey(KeyCode key) { next_.push_back({EventKind::KeyDown, key}); }
void InputState::ReleaseKey(KeyCode key) { next_.push_back({EventKind::KeyUp, key}); }
// The release goes to the second queue because a press and release in one batch would never read
// as held.
void InputState::TapKey(KeyCode key) {
  next_.push_back({EventKind::KeyDown, key});
  later_.push_back({EventKind::KeyUp, key});
}
void InputState::TouchDown(int fingerId, Vector2 position) {
  next_.push_back({EventKind::TouchDown, KeyCode::None, fingerId, position});
}
void InputState::TouchMove(int fingerId, Vector2 position) {
  next_.push_back({EventKind::TouchMove, KeyCode::None, fingerId, position});
}
void InputState::TouchUp(int fingerId) { next_.push_back({EventKind::TouchUp, KeyCode::None, fingerId, {}}); }

void InputState::SetAxis(std::string_view axis, float value) {
  Event e{EventKind::Axis};
  e.axis = std::string(axis);
  // A NaN from a broken driver reads as a stick at rest.
  e.value = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
  next_.push_back(std::move(e));
}

void InputState::SetJoystickNames(std::vector<std::string> names) {
  Event e{EventKind::Pads};
  e.names = std::move(names);
  next_.push_back(std::move(e));
}

float InputState::GetAxis(std::string_view axis) const {
  // The map's transparent comparison lets the view be looked up without building a string.
  const auto found = axes_.find(axis);
  return found == axes_.end() ? 0.0f : found->second;
}

bool Input::GetKey(KeyCode key) { return Runtime::Get().input().GetKey(key); }
bool Input::GetKeyDown(KeyCode key) { return Runtime::Get().input().GetKeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return Runtime::Get().input().GetKeyUp(key); }
bool Input::anyKey() { return Runtime::Get().input().anyKey(); }
bool Input::anyKeyDown() { return Runtime::Get().input().anyKeyDown(); }
int Input::touchCount() { return static_cast<int>(Runtime::Get().input().touches().size()); }
float Input::GetAxis(std::string_view axis) { return Runtime::Get().input().GetAxis(axis); }
std::vector<std::string> Input::GetJoystickNames() { return Runtime::Get().input().joystickNames(); }
Touch Input::GetTouch(int index) {
  const auto& touches = Runtime::Get().input().touches();
  // The default Touch has finger id 0 and phase Began, so callers tell a real touch from none by
  // touchCount(), not by the result.
  if (index < 0 || index >= static_cast<int>(touches.size())) return {};
  return touches[static_cast<std::size_t>(index)];
}

}  // namespace engine
