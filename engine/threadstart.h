// Starting a thread where the system may refuse one (a memory limit, a limit of processes): the
// refusal says what could not start, in place of std::thread's bare system error.
#pragma once

#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

namespace curlicue {

class ThreadStartError : public std::runtime_error {
public:
    explicit ThreadStartError(const std::string &reason)
        : std::runtime_error("Unable to start a thread: " + reason)
    {
    }
};

template <typename Function>
std::thread StartThread(Function &&function)
{
    try {
        return std::thread(std::forward<Function>(function));
    } catch (const std::system_error &error) {
        throw ThreadStartError(error.code().message());
    }
}

} // namespace curlicue
