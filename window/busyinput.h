// The window's input while a drawing runs on its thread. The drawing lets the event loop run
// now and then, so that the picture shows and the window answers; meanwhile Escape asks the
// drawing to stop, a request to close the window stops it and closes the window afterwards, the
// menus stay open to their Stop command, and the drawing area takes its gestures (they ask for
// the next drawing, which waits for this one). Every other click, key, wheel turn or shortcut
// is dropped: none is replayed once the drawing ends.
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Thrown out of a drawing that was asked to stop; what was drawn stays, as after an
// arithmetic fault.
struct DrawingStopped {};

class BusyInput : public QObject {
    Q_OBJECT
public:
    // Starts watching the application's input on behalf of the window, passing the area's.
    void start(QWidget *window, QWidget *area);
    // Stops watching; a close asked for meanwhile is carried out from the event loop.
    void finish();

    void requestStop() { stopRequested_ = true; }
    bool stopRequested() const { return stopRequested_; }

signals:
    // A drawing began or ended: the window's commands other than Stop wait meanwhile.
    void busyChanged(bool busy);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> area_;
    bool watching_ = false;
    bool stopRequested_ = false;
    bool closeRequested_ = false;
};
