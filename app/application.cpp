#include "app/application.h"

#include "widgets/errorreport.h"

#include <exception>

VolutraApplication::VolutraApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    // Settings in ~/.config/volutra/volutra.conf; the program's name is its executable's, as
    // its error report's caption; the desktop entry's id, which Wayland takes for the window's
    // app id, ties the window to its launcher (on X11 the entry's StartupWMClass does).
    setOrganizationName(QStringLiteral("volutra"));
    setApplicationName(QStringLiteral("volutra"));
    setDesktopFileName(QStringLiteral("org.volutra.volutra"));
}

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
