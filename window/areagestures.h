// The drawing area's gestures, in device pixels: the wheel zooms about the cursor (a notch of a
// mouse wheel, or 120 pixels of a touchpad's scrolling, a factor of sqrt 2), the left button
// drags the picture, the right button (or Shift and the left) draws a box to zoom into, a
// double-click fits it, the arrow keys move it as the position buttons do, and the mouse's back and
// forward buttons walk the views shown. The cursor's place is told as it moves.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>

class QWidget;

// The zoom of a number of notches of the wheel, 2^(notches / 2): two notches double the scale.
// Zoom In and Zoom Out are a notch each.
double ZoomOfNotches(double notches);

class AreaGestures : public QObject {
    Q_OBJECT
public:
    // Watches the area's events from now on.
    explicit AreaGestures(QWidget *area);

signals:
    void zoomed(double factor, QPointF about);
    void dragStarted();
    // The whole distance since the drag started, as it moves and at the button's release.
    void dragged(QPoint distance);
    void fitAsked();
    void movedBy(QPoint distance);
    void boxAsked(QRect box);
    void backAsked();
    void forwardAsked();
    void hovered(QPoint at); // the cursor over the area
    void left();             // the cursor gone from it

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint devicePoint(QPointF logical) const;

    QWidget *area_;
    bool dragging_ = false;
    QPoint dragStart_;
    class QRubberBand *box_ = nullptr; // a box being drawn
    QPoint boxStart_;                  // where it began, in the area's own pixels
};
