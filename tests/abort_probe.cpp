// Starts the real program with every message box answered Abort, printing the first line of
// each report; a test checks how the process ends.
#include "app/startup.h"
#include "platform/standarddescriptors.h"
#include "widgets/dialogs.h"

#include <cstdio>

namespace {
class AnswerAbort : public Dialogs {
public:
    MessageAnswer showMessage(QWidget *, const Message &message) override
    {
        std::printf("report: %s\n", qPrintable(message.text.section(QStringLiteral("\r\n"), 0, 0)));
        std::fflush(stdout); // read while the program goes on
        return MessageAnswer::Abort;
    }
};
} // namespace

int main(int argc, char **argv)
{
    output::openClosedStandardDescriptors(); // as the program's own main
    AnswerAbort answers;
    Dialogs::install(&answers);
    if (const int status = runVolutra(argc, argv); status != 0)
        return status; // ended before any window: a wrong command line
    std::puts("the program went on after Abort");
    return 3;
}
