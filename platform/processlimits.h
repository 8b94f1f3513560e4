// What the system lets this process have: memory, against which pictures and the convex hull's
// blocks are sized before they are allocated, processors, and open files, of which a sweep holds
// one a frame.
#pragma once

#include <cstdint>

namespace platform {

// In bytes: what the machine has, or less under a resource limit or a job's limit; 0 when the
// system does not tell.
std::uint64_t processMemoryAvailable();

// The processors this process may run on (its affinity), at least 1.
int processorsAvailable();

// Raises the number of files this process may hold open to the most the system allows.
void allowAllOpenFiles();

} // namespace platform
