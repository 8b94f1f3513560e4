/*
 * Turns the raw mouse, wheel and key events of one widget into signals, by filtering them before
 * the widget sees them. A press decides what the following moves and releases mean: it begins a
 * box, held by the rubber band's being visible, or a drag, held by dragging_. The signals carry
 * device pixels, while the rubber band lives in the widget's logical ones, so devicePoint()
 * converts on the way out. A case that returns true keeps the event from the widget; false lets it
 * go on.
 */
#include "window/areagestures.h"

#include "engine/exactmath/exactmath.h"
#include "engine/placement.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

namespace {
constexpr double EighthsOfADegreePerNotch = 120; // Qt's unit of a wheel's turn
constexpr double PixelsPerNotch = 120;           // a touchpad's scrolling, the same distance
} // namespace

// The notches are an exponent, so small turns multiply up to the same zoom as one large turn: 1
// gives about 1.414, 2 gives 2, and -2 gives 0.5, which undoes it.
double ZoomOfNotches(double notches)
{
    return exactmath::Exp2(notches / 2);
}

// The area is also the QObject parent, so this object is deleted with the area it points to.
AreaGestures::AreaGestures(QWidget *area) : QObject(area), area_(area)
{
    area_->installEventFilter(this);
    area_->setFocusPolicy(Qt::ClickFocus); // for the arrow keys; not in the tab order
    area_->setMouseTracking(true);         // the cursor's place, for the status line
}

// Rounds to the nearest device pixel: x = 10.5 at a ratio of 1.5 is 15.75, so 16. The ratio is
// read at each call, as it changes when the window moves to another screen.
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
        // A purely sideways scroll has a y of 0: it zooms nothing, yet it is still consumed.
        if (notches != 0)
            emit zoomed(ZoomOfNotches(notches), QPointF(devicePoint(wheel->position())));
        return true;
    }
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::BackButton || mouse->button() == Qt::ForwardButton) {
            mouse->button() == Qt::BackButton ? emit backAsked() : emit forwardAsked();
            return true;
        }
        const bool box =
            mouse->button() == Qt::RightButton
            || (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ShiftModifier));
        if (box) {
            boxStart_ = mouse->position().toPoint();
            // Made at the first box, then hidden and shown again for later ones; the area owns it.
            if (!box_)
                box_ = new QRubberBand(QRubberBand::Rectangle, area_);
            box_->setGeometry(QRect(boxStart_, QSize()));
            box_->show();
            return true;
        }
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
        if (event->type() == QEvent::MouseMove)
            emit hovered(devicePoint(mouse->position()));
        // Looked at before dragging_, so while a box is visible no drag distance is sent.
        if (box_ && box_->isVisible()) {
            const QRect drawn = QRect(boxStart_, mouse->position().toPoint()).normalized();
            box_->setGeometry(drawn);
            // A QRect's bottom right is its last pixel, so the edge just past it is converted and
            // 1 taken off again. At a ratio of 2, logical pixels 10 to 19 become 20 to 40, then 20
            // to 39: 20 device pixels for 10 logical ones.
            if (event->type() == QEvent::MouseButtonRelease) {
                box_->hide();
                // A click without a box asks for nothing.
                if (drawn.width() > 2 && drawn.height() > 2)
                    emit boxAsked(QRect(devicePoint(drawn.topLeft()),
                                        devicePoint(drawn.bottomRight() + QPoint(1, 1)))
                                      .adjusted(0, 0, -1, -1));
            }
            return true;
        }
        if (!dragging_)
            return false;
        const bool finished = event->type() == QEvent::MouseButtonRelease;
        // Letting go of another button in mid-drag does not end the drag.
        if (finished && mouse->button() != Qt::LeftButton)
            return false;
        dragging_ = !finished;
        // Measured from the start of the drag and not from the last move, so rounding to device
        // pixels does not add up.
        emit dragged(devicePoint(mouse->position()) - dragStart_);
        return true;
    }
    case QEvent::Leave:
        emit left();
        return false;
    // Qt sends this in place of the second press, so no second drag begins. The first click has
    // already sent dragStarted() and dragged() by now.
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
            return false;
        emit fitAsked();
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const QPoint step = key == Qt::Key_Left    ? QPoint(-curlicue::NudgeStep, 0)
                            : key == Qt::Key_Right ? QPoint(curlicue::NudgeStep, 0)
                            : key == Qt::Key_Up    ? QPoint(0, -curlicue::NudgeStep)
                            : key == Qt::Key_Down  ? QPoint(0, curlicue::NudgeStep)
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
