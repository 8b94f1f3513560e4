/*
 * Filters the application's events between start and finish, dropping input and noting requests to
 * stop or close as flags. Nothing here interrupts the work: it has to see stopRequested and end,
 * and finish then carries out a close that was held back.
 */
#include "busyinput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

void BusyInput::start(QWidget *window, QWidget *area)
{
    window_ = window;
    area_ = area;
    stopRequested_ = closeRequested_ = false;
    // Starting again while watching takes the new widgets and forgets earlier requests, but
    // neither installs a second filter nor repeats busyChanged.
    if (watching_)
        return;
    qApp->installEventFilter(this);
    watching_ = true;
    emit busyChanged(true);
}

void BusyInput::finish()
{
    if (!watching_)
        return;
    qApp->removeEventFilter(this);
    watching_ = false;
    emit busyChanged(false);
    // By now the filter is gone, so the close is not turned down again; window_ is null if the
    // window was deleted.
    if (closeRequested_ && window_)
        QTimer::singleShot(0, window_.data(), &QWidget::close);
    closeRequested_ = false;
}

bool BusyInput::eventFilter(QObject *watched, QEvent *event)
{
    const bool toMenus = qobject_cast<QMenu *>(watched) || qobject_cast<QMenuBar *>(watched);
    const bool toArea = watched == area_;
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            stopRequested_ = true;
            return true;
        }
        return !toArea;
    case QEvent::Shortcut:
        // Escape is the Stop command's shortcut; the other commands are disabled meanwhile.
        if (static_cast<QShortcutEvent *>(event)->key() == QKeySequence(Qt::Key_Escape))
            stopRequested_ = true;
        return true;
    case QEvent::Close:
        if (watched != window_)
            return false;
        stopRequested_ = closeRequested_ = true;
        // A close event starts out accepted: swallowing it alone would still let QWidget::close
        // hide the window.
        event->ignore();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return !toArea && !toMenus;
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        return !toArea;
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
