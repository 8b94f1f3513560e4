#include "handlerguard.h"

namespace {
ErrorReporter &reporter()
{
    static ErrorReporter instance;
    return instance;
}
} // namespace

void setErrorReporter(ErrorReporter newReporter)
{
    reporter() = std::move(newReporter);
}

void runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        if (!reporter())
            throw;
        reporter()(error);
    }
}
