// The report for every error that escapes an event handler or a window's creation.
#pragma once

#include <QString>

// Shows the report; OK returns, Abort ends the program at once with exit code 1.
void StandardErrorReport(const QString &message);
