#include "busyinput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

void BusyInput::start(QWidget *window)
{
    window_ = window;
    stopRequested_ = closeRequested_ = false;
    if (!watching_)
        qApp->installEventFilter(this);
    watching_ = true;
}

void BusyInput::finish()
{
    if (watching_)
        qApp->removeEventFilter(this);
    watching_ = false;
    if (closeRequested_ && window_)
        QTimer::singleShot(0, window_.data(), &QWidget::close);
    closeRequested_ = false;
}

bool BusyInput::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            stopRequested_ = true;
        return true;
    case QEvent::Close:
        if (watched != window_)
            return false;
        stopRequested_ = closeRequested_ = true;
        event->ignore();
        return true;
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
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
