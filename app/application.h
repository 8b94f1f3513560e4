// The application object: Qt's, plus the catch for errors that escape event handlers.
#pragma once

#include <QApplication>

class VolutraApplication : public QApplication {
public:
    VolutraApplication(int &argc, char **argv);

    // Errors thrown by handlers end here: they are reported and the event loop carries on.
    bool notify(QObject *receiver, QEvent *event) override;
};
