#include "platform/freed_memory.h"

#include <malloc.h>

namespace Tarnwell {

void BoundRetainedMemory() {
  // Fixed values end the allocator's own adjustment, which raises both after large frees.
  ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
  ::mallopt(M_TRIM_THRESHOLD, 8 << 20);
}

void ReturnFreedMemory() { ::malloc_trim(0); }

}  // namespace Tarnwell
