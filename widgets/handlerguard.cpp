#include "widgets/handlerguard.h"

#include "widgets/errorreport.h"

#include <exception>

void runHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const std::exception &error) {
        StandardErrorReport(QString::fromStdString(error.what()));
    }
}
