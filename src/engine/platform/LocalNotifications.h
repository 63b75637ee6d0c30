#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// One one-shot notification with every parameter the platform takes.
struct LocalNotification {
  int id = 0;
  std::int64_t delayMs = 0;
  std::string title;
  std::string message;
  // Background colour, 0 to 255 each.
  int red = 0, green = 0, blue = 0, alpha = 255;
  bool sound = true;
  bool vibrate = true;
  bool lights = true;
  std::string bigIcon;
  std::string soundName;
  std::string channel = "default";
  std::vector<std::string> actions;
};

// The phone's local notifications, scheduled and cancelled by id. A new
// notification replaces a pending one of the same id.
//
// Headless nothing is shown: the stand-in keeps the pending ones and records
// every call in order, which is what tests read.
//
// Process-wide; main thread only.
class LocalNotifications {
 public:
  static void Send(LocalNotification notification);
  static void Cancel(int id);
  // Clears the notifications already shown.
  static void ClearAll();

  // Stand-in controls.
  static const std::vector<LocalNotification>& pending();
  static const LocalNotification* Pending(int id);
  static const std::vector<LocalNotification>& sent();
  static const std::vector<int>& cancelled();
  static int clearCount();
  static void Reset();
};

}  // namespace engine
