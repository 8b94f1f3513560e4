#include "widgets/errorreport.h"

#include "widgets/dialogs.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {
QString errorReportText(const QString &message)
{
    QString text = message;
    if (!text.endsWith(u'.'))
        text += u'.';
    return QStringLiteral("%1%2Press OK to ignore and risk data corruption.%3"
                          "Press Abort to kill the program.")
        .arg(text, QStringLiteral("\r\n\r\n"), QStringLiteral("\r\n"));
}
} // namespace

void StandardErrorReport(const QString &message)
{
    const MessageAnswer answer =
        showMessage(QApplication::activeWindow(),
                    {QCoreApplication::applicationName(), errorReportText(message),
                     MessageIcon::Error, MessageButtons::OkAbort});
    if (answer == MessageAnswer::Abort) {
        // Killed after an error: the status says it did not end well.
        std::fflush(nullptr);
        std::_Exit(1);
    }
}
