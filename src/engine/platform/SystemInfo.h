#pragma once

#include <string>

namespace engine {

// What the device says about itself.
struct DeviceDescription {
  std::string deviceModel;
  std::string operatingSystem;
  std::string processorType;
  int processorCount = 0;
  // Megabytes.
  int systemMemorySize = 0;
  int graphicsMemorySize = 0;
  std::string deviceUniqueIdentifier;
  // The system's interface language by its English name ("English",
  // "ChineseTraditional", ...).
  std::string systemLanguage;
  // Megahertz; 0 when the system does not say. Last, so descriptions
  // written field by field in order stay valid.
  int processorFrequency = 0;
};

// The device information. The desktop stand-in describes the machine it runs
// on (operating system, processor, core count and memory from the system),
// with the model "Desktop", no known graphics memory (0), the fixed id
// "headless-desktop" and the language "English". Tests and the command line
// replace the whole description or single values.
//
// Process-wide; main thread only.
class SystemInfo {
 public:
  static const DeviceDescription& device();
  static const std::string& deviceModel() { return device().deviceModel; }
  static const std::string& operatingSystem() { return device().operatingSystem; }
  static const std::string& processorType() { return device().processorType; }
  static int processorCount() { return device().processorCount; }
  static int processorFrequency() { return device().processorFrequency; }
  static int systemMemorySize() { return device().systemMemorySize; }
  static int graphicsMemorySize() { return device().graphicsMemorySize; }
  static const std::string& deviceUniqueIdentifier() { return device().deviceUniqueIdentifier; }
  static const std::string& systemLanguage() { return device().systemLanguage; }

  // Stand-in controls.
  static void Set(DeviceDescription description);
  static void SetSystemMemorySize(int megabytes);
  static void Reset();
  // The desktop's own description, as device() gives it before any Set.
  static DeviceDescription Desktop();
};

}  // namespace engine
