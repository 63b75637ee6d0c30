#pragma once

#include "engine/core/Component.h"

#include <boost/describe.hpp>

#include <string_view>

// Schedules the game's local notifications while the game is in the
// background and cancels them when it comes back. Added to the application
// object after the login.
//
// Headless there are no notifications: the stand-in keeps nothing.
class LocalNotificationNew : public engine::Behaviour {
 public:
  static constexpr std::string_view kTypeName = "LocalNotificationNew";

  // Cancels the scheduled notifications; the stand-in counts the calls.
  void Stop() { ++StopCount; }
  int StopCount = 0;
};
BOOST_DESCRIBE_STRUCT(LocalNotificationNew, (engine::Behaviour), ())
