#include "platform/largeblocks.h"

#include <malloc.h>

namespace platform {

// Large pages on Windows need a privilege few users hold: blocks come from the heap, aligned.
void *allocateLargeBlock(std::size_t bytes, bool)
{
    return _aligned_malloc(bytes, HugePageBytes);
}

void freeLargeBlock(void *block, std::size_t)
{
    _aligned_free(block);
}

} // namespace platform
