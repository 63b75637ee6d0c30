#include "engine/platform/SystemInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <cstdint>
#include <limits>
#include <optional>
#include <thread>

namespace engine {

namespace {

std::optional<DeviceDescription>& Current() {
  static std::optional<DeviceDescription> current;
  return current;
}

}  // namespace

DeviceDescription SystemInfo::Desktop() {
  DeviceDescription d;
  d.deviceModel = "Desktop";
  utsname system{};
  if (uname(&system) == 0) {
    d.operatingSystem = std::string(system.sysname) + " " + system.release;
    d.processorType = system.machine;
  }
  d.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  // The first core's clock as the kernel reports it ("cpu MHz : 2400.000").
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("cpu MHz", 0) != 0) continue;
    const size_t colon = line.find(':');
    if (colon != std::string::npos) d.processorFrequency = static_cast<int>(std::stod(line.substr(colon + 1)));
    break;
  }
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages > 0 && pageSize > 0) {
    const std::int64_t megabytes = static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024);
    d.systemMemorySize = static_cast<int>(std::min<std::int64_t>(megabytes, std::numeric_limits<int>::max()));
  }
  d.deviceUniqueIdentifier = "headless-desktop";
  d.systemLanguage = "English";
  return d;
}

const DeviceDescription& SystemInfo::device() {
  if (!Current()) Current() = Desktop();
  return *Current();
}

void SystemInfo::Set(DeviceDescription description) { Current() = std::move(description); }

void SystemInfo::SetSystemMemorySize(int megabytes) {
  DeviceDescription d = device();
  d.systemMemorySize = megabytes;
  Set(std::move(d));
}

void SystemInfo::Reset() { Current().reset(); }

}  // namespace engine
