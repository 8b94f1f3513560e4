// File > Open Curve, Open Recent and Save Curve: what the window shows kept in a curve file
// (.volutra) and opened again. The window says what it shows (current) and takes a curve opened
// (apply); the dialogs, the files, their errors and the list of recent ones are here.
#pragma once

#include "curvefile/curvefile.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QMenu;
class QWidget;

// The file dialogs' filter for curve files.
inline const QString CurveFileFilter = QStringLiteral("Volutra curves (*.volutra)");

// Why the curve's fields would not draw, as Draw would say it; empty when they draw. Such a
// curve is not kept: its file would not open again.
QString drawingProblem(const CurveFile &curve);
// Whether the curve draws; where not, the reason is shown under the caption.
bool keepable(QWidget *parent, const QString &caption, const CurveFile &curve);

// The file's curve; none (and the reason shown under the caption) where it cannot be read.
std::optional<CurveFile> readCurveFileShowing(QWidget *parent, const QString &caption,
                                              const QString &fileName);
// The curve written to the file as every output is; false (and the reason shown) where it
// could not be.
bool writeCurveFile(QWidget *parent, const QString &caption, const QString &fileName,
                    const CurveFile &curve);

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
