// The status bar's line: what the picture on screen is (the fields' own drawing at actual size,
// or a view at a scale), and while work runs, what it is, how far it has come and how to stop it.
#pragma once

#include "generator.h"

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
    // The cursor's place over the picture, in curve units; none: it is elsewhere.
    void showCursor(std::optional<curlicue::CurvePoint> point);
    // The line's text, as shown.
    QString text() const;

signals:
    void stopClicked();

private:
    QLabel *text_;
    QLabel *cursor_;
    QProgressBar *bar_;
    QPushButton *stop_;
};
