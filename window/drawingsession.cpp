/*
 * Runs one drawing, fit or measuring at a time on a worker thread and brings its outcome back to
 * the window's thread. start sets up the area before the worker exists; run does the work and
 * turns exceptions into an outcome; a queued call to end then joins the worker and emits finished.
 * Meanwhile a timer repaints the control.
 */
#include "window/drawingsession.h"

#include "core/curvedrawing.h"
#include "core/failure.h"
#include "engine/curvestream.h"
#include "engine/drawcommand.h"
#include "engine/threadstart.h"
#include "widgets/imagecontrol.h"
#include "window/drawingarea.h"

#include <QElapsedTimer>

using namespace curlicue;

DrawingSession::DrawingSession(DrawingArea &area, ImageControl *imDraw, QObject *parent)
    : QObject(parent), area_(area), imDraw_(imDraw)
{
    qRegisterMetaType<DrawingOutcome>();
    connect(&repaint_, &QTimer::timeout, this, [this] {
        // The first tick comes after firstRepaintMs_, the later ones at this interval: by default
        // at 200 ms, then every 100 ms.
        repaint_.setInterval(repaintIntervalMs_);
        imDraw_->update();
        emit progressed();
    });
}

DrawingSession::~DrawingSession()
{
    stopAndWait();
}

void DrawingSession::setRepaintTimes(int firstMs, int intervalMs)
{
    firstRepaintMs_ = firstMs;
    repaintIntervalMs_ = intervalMs;
}

void DrawingSession::start(const DrawingTask &task)
{
    // The earlier worker must be gone first: beginDrawing changes the pictures it draws into, and
    // assigning to a joinable std::thread terminates the program.
    stopAndWait();
    progress_.restart();
    if (task.kind != DrawingTask::Kind::Measure)
        area_.beginDrawing(progress_, task.style);
    const unsigned session = ++session_;
    worker_ = StartThread([this, task, session] {
        const DrawingOutcome outcome = run(task);
        QMetaObject::invokeMethod(
            this, [this, session, outcome] { end(session, outcome); }, Qt::QueuedConnection);
    });
    repaint_.start(firstRepaintMs_);
}

void DrawingSession::stopAndWait()
{
    if (!worker_.joinable())
        return;
    progress_.requestStop();
    worker_.join();
    ++session_; // its end, already on its way, is dropped
    repaint_.stop();
    imDraw_->update();
}

void DrawingSession::end(unsigned session, const DrawingOutcome &outcome)
{
    // A task started as session 3 and ended by stopAndWait leaves session_ at 4, so its late call
    // returns here instead of joining the next task's worker.
    if (session != session_ || !worker_.joinable())
        return;
    worker_.join();
    repaint_.stop();
    imDraw_->update();
    emit finished(outcome);
}

// On the worker.
DrawingOutcome DrawingSession::run(const DrawingTask &task)
{
    QElapsedTimer clock;
    clock.start();
    DrawingOutcome outcome;
    outcome.mapping = task.mapping;
    try {
        if (task.kind == DrawingTask::Kind::Fit) {
            progress_.phase(Phase::Fitting, task.N, DrawingArea::LinesPerBatch);
            BoundingBox<double> extent;
            PipelinedGenerator generator(task.S, task.N);
            ExtendByCurve(generator, extent, [this] { progress_.step(); });
            outcome.view = FittedView(extent, task.width, task.height);
            outcome.mapping = MappingOf(outcome.view, task.width, task.height);
            // Queued, not blocking: the window's thread may be waiting for this worker in
            // stopAndWait.
            QMetaObject::invokeMethod(
                this,
                [this, view = outcome.view, mapping = outcome.mapping] {
                    emit viewFound(view, mapping);
                },
                Qt::QueuedConnection);
        }
        const bool measuring = task.kind == DrawingTask::Kind::Measure;
        // A fit has replaced the task's mapping by now; a Measure task gathers statistics whatever
        // its measure flag says.
        const CurveDrawing drawing{task.S, task.N, outcome.mapping, task.measure || measuring,
                                   Cores::Two};
        progress_.phase(measuring ? Phase::Measuring : Phase::Drawing, task.N,
                        DrawingArea::LinesPerBatch);
        CurveDrawn drawn;
        if (measuring) {
            NoSurface nothing;
            drawn = drawCurve(drawing, nothing, &progress_);
        } else if (!task.style.isDefault()) {
            drawn = drawCurve(drawing, area_.prepareStyled(task.style, task.N), &progress_);
        } else {
            area_.PrepareDrawing();
            drawn = drawCurve(drawing, area_, &progress_);
        }
        outcome.measures = drawn.measures;
        outcome.pixels = drawn.pixels;
    } catch (const WorkCancelled &) {
        // The measures are set only after a whole pass, so a stopped or failed task carries none.
        outcome.end = DrawingOutcome::End::Stopped;
    } catch (const std::exception &) {
        outcome.end = DrawingOutcome::End::Failed;
        outcome.error = QString::fromUtf8(failureMessage(std::current_exception()));
    }
    // Outside the try, so that a stopped or failed drawing also gets its last lines copied to the
    // screen's picture.
    if (task.kind != DrawingTask::Kind::Measure)
        area_.endDrawing();
    // Covers both passes of a fit and the last copy.
    outcome.seconds = clock.nsecsElapsed() / 1e9;
    return outcome;
}
