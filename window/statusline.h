// The status bar's line: what the picture on screen is (the fields' own drawing at actual size,
// or a view at a scale), and while work runs, what it is, how far it has come and how to stop it.
// Where the window is too narrow for all of it, the line drops its hints first, then shows the
// view's numbers rounded, and only then cuts its end, marked by an ellipsis; the whole text is
// its tooltip. A number is never cut.
#pragma once

#include "engine/generator.h"

#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class WorkProgress;
namespace explorer {
class ExplorerState;
}

class StatusLine : public QWidget {
    Q_OBJECT
public:
    explicit StatusLine(QWidget *parent = nullptr);
    void showState(const explorer::ExplorerState &state, const WorkProgress &progress);
    // The cursor's place over the picture, in curve units, shown to the precision of a pixel
    // at the scale given (pixels a unit); none: it is elsewhere.
    void showCursor(std::optional<curlicue::CurvePoint> point, double scale);
    // The line's whole text, and what of it is shown.
    QString text() const;
    QString shownText() const;

signals:
    void stopClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    QLabel *text_;
    QLabel *cursor_;
    QProgressBar *bar_;
    QPushButton *stop_;
    QStringList forms_; // the text, from the whole of it to its shortest
};
