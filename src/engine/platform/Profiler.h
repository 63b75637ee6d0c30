#pragma once

#include <cstdint>

namespace engine {

// Memory figures of the running process, as the developer overlays show
// them.
class Profiler {
 public:
  // Bytes the allocator has handed out and not yet taken back.
  static int64_t GetTotalAllocatedMemoryLong();
};

}  // namespace engine
