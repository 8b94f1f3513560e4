#include "application.h"

#include "errorreport.h"

#include <exception>

VolutraApplication::VolutraApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool VolutraApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        // Errors from event handlers of our own widgets; those of signal handlers were
        // reported where the handler was called.
        StandardErrorReport(QString::fromStdString(error.what()));
    }
    return false;
}
