#include "handlerguard.h"

namespace {
ErrorReporter errorReporter;
} // namespace

void setErrorReporter(ErrorReporter newReporter)
{
    errorReporter = std::move(newReporter);
}

void runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        if (!errorReporter)
            throw;
        errorReporter(error);
    }
}
