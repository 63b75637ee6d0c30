#pragma once

#include <cstdint>

namespace engine {

// Memory figures of the running process, as the developer overlays show
// them.
class Profiler {
 public:
  // Bytes the allocator has handed out and not yet taken back.
  static int64_t GetTotalAllocatedMemoryLong();
  // The runtime memory of one object in bytes; this build measures no
  // object, so every object reads 0.
  static int64_t GetRuntimeMemorySizeLong(const void* /*inObject*/) { return 0; }
};

}  // namespace engine
