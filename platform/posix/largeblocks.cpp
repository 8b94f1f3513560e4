/*
 * Hands out anonymous memory aligned to HugePageBytes by mapping too much and trimming it. Since
 * only the aligned range stays mapped, a block is freed with the same byte count it was requested
 * with.
 */
#include "platform/largeblocks.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

void *allocateLargeBlock(std::size_t bytes, bool hugePages)
{
    // Aligned by mapping a huge page more and giving back what lies either side.
    const std::size_t length = bytes + HugePageBytes;
    void *const mapped =
        mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
    // Rounds up to the next boundary: were HugePageBytes 0x200000, start 0x7f0000123000 would give
    // 0x7f0000200000, and the 0xdd000 bytes before it go back.
    const std::uintptr_t aligned = (start + HugePageBytes - 1) & ~(HugePageBytes - 1);
    if (aligned > start)
        munmap(mapped, aligned - start);
    if (aligned + bytes < start + length)
        munmap(reinterpret_cast<void *>(aligned + bytes), start + length - aligned - bytes);
    if (hugePages)
        madvise(reinterpret_cast<void *>(aligned), bytes, MADV_HUGEPAGE); // advice only
    return reinterpret_cast<void *>(aligned);
}

void freeLargeBlock(void *block, std::size_t bytes)
{
    munmap(block, bytes);
}

} // namespace platform
