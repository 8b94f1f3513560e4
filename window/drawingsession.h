// The window's drawings and measurings, run on a worker thread beside the event loop, one at a
// time: the fields' curve or a view of it drawn into the picture (after a pass that finds the
// fit, for a fit), or the statistics of the picture on screen gathered without drawing. The
// window's thread starts a task and hears its end through signals; meanwhile it repaints the
// picture as it grows and shows the progress.
#pragma once

#include "core/style/style.h"
#include "engine/basics/boundingbox.h"
#include "engine/scalemapping.h"
#include "engine/stats/curvestatistics.h"
#include "window/workprogress.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <thread>

class DrawingArea;
class ImageControl;

struct DrawingTask {
    enum class Kind { Draw, Fit, Measure };
    Kind kind = Kind::Draw;
    double S = 0;
    std::int32_t N = 0;
    curlicue::ScaleMapping mapping; // Draw and Measure; a fit finds its own
    std::int32_t width = 0;         // Fit: the picture's size
    std::int32_t height = 0;
    bool measure = false; // gather the statistics on the way
    style::Style style;   // Draw and Fit
};

struct DrawingOutcome {
    enum class End { Complete, Stopped, Failed };
    End end = End::Complete;
    QString error; // Failed: an arithmetic fault, or what ran out
    curlicue::ScaleMapping mapping;
    curlicue::CurveView view; // a fit's
    std::optional<curlicue::CurveMeasures> measures;
    curlicue::BoundingBox<std::int64_t> pixels;
    double seconds = 0;
};
Q_DECLARE_METATYPE(DrawingOutcome)

class DrawingSession : public QObject {
    Q_OBJECT
public:
    DrawingSession(DrawingArea &area, ImageControl *imDraw, QObject *parent = nullptr);
    ~DrawingSession() override; // stops the work and waits for it

    void start(const DrawingTask &task);
    bool running() const { return worker_.joinable(); }
    // Asks the work to stop: it ends within milliseconds, and finished follows.
    void stop() { progress_.requestStop(); }
    // Stops the work and waits for it, here and now: finished does not follow.
    void stopAndWait();
    const WorkProgress &progress() const { return progress_; }

    // How soon a drawing first shows on screen, and how often then (milliseconds).
    void setRepaintTimes(int firstMs, int intervalMs);

signals:
    // A fit's view and its mapping, before it draws.
    void viewFound(const curlicue::CurveView &view, const curlicue::ScaleMapping &mapping);
    void progressed(); // now and then while the work runs
    void finished(const DrawingOutcome &outcome);

private:
    DrawingOutcome run(const DrawingTask &task);
    void end(unsigned session, const DrawingOutcome &outcome);

    DrawingArea &area_;
    ImageControl *imDraw_;
    WorkProgress progress_;
    std::thread worker_;
    unsigned session_ = 0; // counts the tasks, so that the end of one stopped and waited for
                           // is not taken for a later one's
    QTimer repaint_;
    int firstRepaintMs_ = 200;
    int repaintIntervalMs_ = 100;
};
