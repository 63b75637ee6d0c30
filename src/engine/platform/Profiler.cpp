/*
 * Sums glibc's in-use arena bytes and the bytes in separately mmapped blocks.
 */
#include "engine/platform/Profiler.h"

#include <malloc.h>

namespace engine {

int64_t Profiler::GetTotalAllocatedMemoryLong() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace engine
