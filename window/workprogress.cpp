/*
 * Publishes the worker's progress through atomics for another thread to read, and turns a stop
 * request into an exception.
 */
#include "window/workprogress.h"

#include <algorithm>

void WorkProgress::restart()
{
    stop_.store(false, std::memory_order_relaxed);
    pass_.store(Phase::Drawing, std::memory_order_relaxed);
    fraction_.store(0, std::memory_order_relaxed);
    hook_ = {};
}

void WorkProgress::started()
{
    publish();
}

void WorkProgress::checkpoint()
{
    publish();
    if (hook_)
        hook_();
    // Tested after the hook, so a stop requested while it runs still ends this checkpoint.
    if (cancelled())
        throw WorkCancelled();
}

void WorkProgress::publish()
{
    pass_.store(phase(), std::memory_order_relaxed);
    // A total of 0 gives 0; 5 done of 4 gives 1.
    fraction_.store(total() > 0 ? std::min(1.0, double(done()) / double(total())) : 0,
                    std::memory_order_relaxed);
}
