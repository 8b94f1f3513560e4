// Large blocks of memory aligned to a huge page, each a mapping of its own where the system
// has them, so that the advice to back it with huge pages stays with it and never reaches
// memory the allocator hands out for other things.
#pragma once

#include <cstddef>

namespace platform {

constexpr std::size_t HugePageBytes = std::size_t(2) << 20;

// bytes: a multiple of HugePageBytes. Returns nullptr when there is no memory for it.
void *allocateLargeBlock(std::size_t bytes, bool hugePages);
void freeLargeBlock(void *block, std::size_t bytes);

} // namespace platform
