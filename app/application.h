// The application object: Qt's, named as the program is installed, plus the error report for
// errors that escape handlers.
#pragma once

#include <QApplication>

class VolutraApplication : public QApplication {
public:
    VolutraApplication(int &argc, char **argv);

    // Errors thrown by handlers end here: they are reported and the event loop carries on.
    bool notify(QObject *receiver, QEvent *event) override;
};
