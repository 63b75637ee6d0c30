#pragma once

#include "startup/AccountManager.h"

// What the device reports about itself. On the desktop the model is the
// stand-in "Desktop" and the graphics memory is not known (0).
class DeviceInfo {
 public:
  static NetDeviceInfo CreateNetDeviceInfo();
  // The platform's id of this device; a fixed stand-in where it has none.
  static std::string DeviceUniqueIdentifier();
};
