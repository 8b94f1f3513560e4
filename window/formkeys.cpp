/*
 * Watches the Draw button and the S field through one event filter, and turns some of their key
 * and wheel events into a click or a stepS signal. What it acts on it swallows by returning true;
 * the rest goes on to the control.
 */
#include "window/formkeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWheelEvent>

FormKeys::FormKeys(QPushButton *draw, QLineEdit *s, std::function<bool()> userS)
    : QObject(draw), draw_(draw), s_(s), userS_(std::move(userS))
{
    draw_->installEventFilter(this);
    s_->installEventFilter(this);
}

bool FormKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Asked anew at each event on the field, so the answer may change between two keys.
    if (watched == s_ && userS_()) {
        int direction = 0;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            direction = key == Qt::Key_PageUp ? 1 : key == Qt::Key_PageDown ? -1 : 0;
        } else if (event->type() == QEvent::Wheel) {
            const auto *wheel = static_cast<QWheelEvent *>(event);
            // Without Ctrl, or with no vertical turn, direction stays 0 and the field gets the
            // event.
            if (wheel->modifiers() & Qt::ControlModifier)
                direction = wheel->angleDelta().y() > 0 ? 1 : wheel->angleDelta().y() < 0 ? -1 : 0;
        }
        if (direction != 0) {
            emit stepS(direction);
            return true;
        }
    }
    if (watched == draw_ && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A key held down clicks once: its repeats are not taken here.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
            draw_->click();
            return true;
        }
    }
    return false;
}
