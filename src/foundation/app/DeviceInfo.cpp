/*
 * Fills the device record from the POSIX calls uname and sysconf and from the device service;
 * where a system query fails, the matching fields keep the record's own defaults.
 */
#include "foundation/app/DeviceInfo.h"

#include "foundation/app/AppServices.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <thread>

NetDeviceInfo DeviceInfo::CreateNetDeviceInfo() {
  NetDeviceInfo info;
  info.deviceModel = "Desktop";
  utsname system{};
  if (uname(&system) == 0) {
    info.operatingSystem = std::string(system.sysname) + " " + system.release;
    info.processorType = system.machine;
  }
  // The standard library gives 0 here when it cannot tell the number of threads.
  info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0) {
    const std::int64_t megabytes = static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024);
    // Clamped before narrowing to int. Example: 4194304 pages of 4096 bytes give 16384 MB.
    info.systemMemorySize = static_cast<int>(std::min<std::int64_t>(megabytes, std::numeric_limits<int>::max()));
  }
  info.deviceUniqueIdentifier = DeviceUniqueIdentifier();
  return info;
}

std::string DeviceInfo::DeviceUniqueIdentifier() {
  auto& device = AppServices::Current().Device;
  return device.DeviceUniqueIdentifier ? device.DeviceUniqueIdentifier() : std::string("headless-desktop");
}
