#include "platform/memory_reuse.h"

#include <malloc.h>

namespace platform {

void KeepFreedMemoryForReuse() {
    mallopt(M_TRIM_THRESHOLD, 128 << 20);
    // The largest threshold the allocator takes (setting it also stops the allocator from
    // moving the thresholds itself).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

}  // namespace platform
