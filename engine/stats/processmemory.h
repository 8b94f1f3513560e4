// The memory this process may have: what the machine has, or less under a resource limit. Both
// the pictures and the convex hull's blocks are sized against it before they are allocated.
#pragma once

#include <cstdint>

namespace curlicue {

// In bytes; 0 when the system does not tell.
std::uint64_t ProcessMemoryAvailable();

} // namespace curlicue
