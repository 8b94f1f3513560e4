// The drawing area's gestures, in device pixels: the wheel zooms about the cursor (a notch of a
// mouse wheel, or 120 pixels of a touchpad's scrolling, a factor of sqrt 2), the left button
// drags the picture, a double-click fits it, and the arrow keys move it by 10 pixels.
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>

class QWidget;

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPoint devicePoint(QPointF logical) const;

    QWidget *area_;
    bool dragging_ = false;
    QPoint dragStart_;
};
