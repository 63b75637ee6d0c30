#pragma once

#include <cstdint>
#include <optional>

namespace engine {

// Space of the device's external storage, in whole megabytes (1048576 bytes,
// fractions dropped).
struct StorageSpace {
  std::int64_t availableMB = 0;  // what the app may still write
  std::int64_t busyMB = 0;       // in use
  std::int64_t totalMB = 0;
};

// The platform's storage query. On the desktop the answer is the file system
// that holds the data folder (Application::persistentDataPath), or its nearest
// existing parent; tests and tools fix the answer instead.
//
// Any thread once the application's folders are configured.
class Storage {
 public:
  static StorageSpace ExternalSpace();
  static std::int64_t FreeExternalMegabytes() { return ExternalSpace().availableMB; }

  // A fixed answer until it is set again; none asks the disk again.
  static void SetExternalSpace(std::optional<StorageSpace> space);
};

}  // namespace engine
