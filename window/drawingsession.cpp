#include "window/drawingsession.h"

#include "core/styledpicture.h"
#include "engine/basics/outofmemory.h"
#include "engine/curvestream.h"
#include "engine/drawcommand.h"
#include "engine/threadstart.h"
#include "widgets/imagecontrol.h"
#include "window/drawingarea.h"

#include <QElapsedTimer>

using namespace curlicue;

namespace {

// The area while the statistics are shown: the pixel box of the lines drawn is kept, as
// volutra-render keeps it.
struct MeasuredArea {
    DrawingArea &area;
    BoundingBox<std::int64_t> &pixels;
    void DrawLine(const PixelLine &line)
    {
        ExtendByLine(pixels, line);
        area.DrawSegment(line);
    }
};

} // namespace

DrawingSession::DrawingSession(DrawingArea &area, ImageControl *imDraw, QObject *parent)
    : QObject(parent), area_(area), imDraw_(imDraw)
{
    qRegisterMetaType<DrawingOutcome>();
    connect(&repaint_, &QTimer::timeout, this, [this] {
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
    std::optional<CurveStatistics> statistics;
    if (task.measure || task.kind == DrawingTask::Kind::Measure)
        statistics.emplace();
    try {
        if (task.kind == DrawingTask::Kind::Fit) {
            progress_.phase("fitting", task.N, DrawingArea::LinesPerBatch);
            BoundingBox<double> extent;
            PipelinedGenerator generator(task.S, task.N);
            ExtendByCurve(generator, extent, [this] { progress_.step(); });
            outcome.view = FittedView(extent, task.width, task.height);
            outcome.mapping = MappingOf(outcome.view, task.width, task.height);
            QMetaObject::invokeMethod(
                this,
                [this, view = outcome.view, mapping = outcome.mapping] {
                    emit viewFound(view, mapping);
                },
                Qt::QueuedConnection);
        }
        if (task.kind == DrawingTask::Kind::Measure) {
            progress_.phase("measuring", task.N, DrawingArea::LinesPerBatch);
            PipelinedGenerator generator(task.S, task.N, &*statistics);
            StreamPixelLines(generator, task.mapping,
                             [&](CurvePoint, CurvePoint, const PixelLine &line) {
                                 ExtendByLine(outcome.pixels, line);
                                 progress_.step();
                             });
        } else if (!task.style.isDefault()) {
            progress_.phase("drawing", task.N, DrawingArea::LinesPerBatch);
            style::StyledRaster &raster = area_.prepareStyled(task.style, task.N);
            PipelinedGenerator generator(task.S, task.N, statistics ? &*statistics : nullptr);
            drawStyled(generator, outcome.mapping, raster,
                       {nullptr, statistics ? &outcome.pixels : nullptr}, &progress_);
        } else {
            progress_.phase("drawing", task.N, DrawingArea::LinesPerBatch);
            area_.PrepareDrawing();
            if (statistics) {
                MeasuredArea measured{area_, outcome.pixels};
                DrawSegments(task.S, task.N, outcome.mapping, measured, Cores::Two, &*statistics);
            } else {
                DrawSegments(task.S, task.N, outcome.mapping, area_, Cores::Two);
            }
        }
        if (statistics)
            outcome.measures = statistics->result();
    } catch (const WorkCancelled &) {
        outcome.end = DrawingOutcome::End::Stopped;
    } catch (const ArithmeticError &error) {
        outcome.end = DrawingOutcome::End::Failed;
        outcome.error = QString::fromUtf8(error.what());
    } catch (const OutOfMemory &error) {
        outcome.end = DrawingOutcome::End::Failed;
        outcome.error = QString::fromUtf8(error.what());
    } catch (const std::bad_alloc &) {
        outcome.end = DrawingOutcome::End::Failed;
        outcome.error = QStringLiteral("out of memory");
    } catch (const ThreadStartError &error) {
        outcome.end = DrawingOutcome::End::Failed;
        outcome.error = QString::fromUtf8(error.what());
    }
    if (task.kind != DrawingTask::Kind::Measure)
        area_.endDrawing();
    outcome.seconds = clock.nsecsElapsed() / 1e9;
    return outcome;
}
