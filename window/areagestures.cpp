#include "areagestures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace {
constexpr double EighthsOfADegreePerNotch = 120; // Qt's unit of a wheel's turn
constexpr double PixelsPerNotch = 120;           // a touchpad's scrolling, the same distance
constexpr int KeyStep = 10;                      // as the position buttons
} // namespace

AreaGestures::AreaGestures(QWidget *area) : QObject(area), area_(area)
{
    area_->installEventFilter(this);
    area_->setFocusPolicy(Qt::ClickFocus); // for the arrow keys; not in the tab order
}

QPoint AreaGestures::devicePoint(QPointF logical) const
{
    const qreal ratio = area_->devicePixelRatioF();
    return {int(std::lround(logical.x() * ratio)), int(std::lround(logical.y() * ratio))};
}

bool AreaGestures::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != area_)
        return false;
    switch (event->type()) {
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // Touchpads report pixels, which add up smoothly; wheels report notches.
        const double notches = !wheel->pixelDelta().isNull()
                                   ? wheel->pixelDelta().y() / PixelsPerNotch
                                   : wheel->angleDelta().y() / EighthsOfADegreePerNotch;
        if (notches != 0)
            emit zoomed(std::pow(2.0, notches / 2), QPointF(devicePoint(wheel->position())));
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        dragging_ = true;
        dragStart_ = devicePoint(mouse->position());
        emit dragStarted();
        return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (!dragging_)
            return false;
        const bool finished = event->type() == QEvent::MouseButtonRelease;
        if (finished && mouse->button() != Qt::LeftButton)
            return false;
        dragging_ = !finished;
        emit dragged(devicePoint(mouse->position()) - dragStart_);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        emit fitAsked();
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const QPoint step = key == Qt::Key_Left    ? QPoint(-KeyStep, 0)
                            : key == Qt::Key_Right ? QPoint(KeyStep, 0)
                            : key == Qt::Key_Up    ? QPoint(0, -KeyStep)
                            : key == Qt::Key_Down  ? QPoint(0, KeyStep)
                                                   : QPoint();
        if (step.isNull())
            return false;
        emit movedBy(step);
        return true;
    }
    default:
        return false;
    }
}
