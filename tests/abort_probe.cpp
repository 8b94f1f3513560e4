// Starts the real program with every message box answered Abort, printing the first line of
// each report; a test checks how the process ends.
#include "messagebox.h"
#include "startup.h"

#include <cstdio>

int main(int argc, char **argv)
{
    setMessageHook([](const Message &message) {
        std::printf("report: %s\n", qPrintable(message.text.section(QStringLiteral("\r\n"), 0, 0)));
        return MessageAnswer::Abort;
    });
    runVolutra(argc, argv);
    std::puts("the program went on after Abort");
    return 3;
}
