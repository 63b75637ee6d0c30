#pragma once

#include "startup/AccountManager.h"

#include <string>

// What the device reports about itself, from the platform's device
// information (engine::SystemInfo).
class DeviceInfo {
 public:
  static NetDeviceInfo CreateNetDeviceInfo();
  // The platform's id of this device (the application's device hook first,
  // when one is installed).
  static std::string DeviceUniqueIdentifier();
  // The device for the GM console: model, operating system, processor,
  // cores, memory and graphics memory, one line each.
  static std::string GetDeviceInfo();
};
