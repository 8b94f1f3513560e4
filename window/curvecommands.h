// File > Open Curve, Open Recent and Save Curve: what the window shows kept in a curve file
// (.volutra) and opened again. The window says what it shows (current) and takes a curve opened
// (apply); the dialogs, the files, their errors and the list of recent ones are here.
#pragma once

#include "curvefile/curvefile.h"

#include <QObject>
#include <QString>

#include <functional>

class QMenu;
class QWidget;

class CurveCommands : public QObject {
    Q_OBJECT
public:
    CurveCommands(QWidget *window, QMenu *recent, std::function<CurveFile()> current,
                  std::function<void(const CurveFile &)> apply);

    void open();
    void save();
    // Opens the file, as File > Open Curve would once it is chosen; false if it could not.
    bool openFile(const QString &fileName);

signals:
    // The window now shows the curve of this file: opened, or saved to it.
    void fileNamed(const QString &fileName);

private:
    void remember(const QString &fileName);
    void showRecent();

    QWidget *window_;
    QMenu *recent_;
    std::function<CurveFile()> current_;
    std::function<void(const CurveFile &)> apply_;
};
