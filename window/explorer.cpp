#include "window/explorer.h"

#include "core/viewtext.h"
#include "engine/stats/statsreport.h"
#include "widgets/errorreport.h"
#include "widgets/handlerguard.h"
#include "widgets/imagecontrol.h"
#include "window/areagestures.h"
#include "window/drawingarea.h"
#include "window/frameahead.h"

using namespace curlicue;
using namespace explorer;

namespace {
const QString IncompleteDrawing =
    QStringLiteral("The drawing on screen did not complete: it has no statistics.");

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;
} // namespace

Explorer::Explorer(DrawView &fields, DrawingArea &area, ImageControl *imDraw,
                   const NumberFormat &format, QObject *parent)
    : QObject(parent), fields_(fields), area_(area), imDraw_(imDraw), format_(format),
      session_(area, imDraw)
{
    connect(&session_, &DrawingSession::finished, this, &Explorer::finished);
    connect(&session_, &DrawingSession::viewFound, this,
            [this](const CurveView &view, const ScaleMapping &mapping) {
                changeState([&] { state_.viewFound(view, mapping); });
                runWaiting();
            });
    connect(&session_, &DrawingSession::progressed, this, [this] {
        // The drawing under way is the last asked for: it shows as it grows.
        if (state_.waiting().empty())
            endPreview();
        emit changed();
    });
}

void Explorer::watch(AreaGestures *gestures)
{
    const auto thenRun = [this](auto &&ask) {
        return [this, ask](auto... arguments) {
            ask(arguments...);
            preview();
            runWaiting();
        };
    };
    connect(gestures, &AreaGestures::zoomed, this, thenRun([this](double factor, QPointF about) {
                state_.zoom(factor, about.x(), about.y());
            }));
    connect(gestures, &AreaGestures::fitAsked, this, [this] { fit(); });
    connect(gestures, &AreaGestures::dragStarted, this, [this] { state_.startDrag(); });
    connect(gestures, &AreaGestures::dragged, this,
            thenRun([this](QPoint distance) { state_.dragTo(distance.x(), distance.y()); }));
    connect(gestures, &AreaGestures::movedBy, this,
            thenRun([this](QPoint step) { state_.move(step.x(), step.y()); }));
    connect(gestures, &AreaGestures::boxAsked, this, thenRun([this](QRect box) {
                state_.zoomToBox(box.left(), box.top(), box.right() + 1, box.bottom() + 1);
            }));
    connect(gestures, &AreaGestures::backAsked, this, [this] { back(); });
    connect(gestures, &AreaGestures::forwardAsked, this, [this] { forward(); });
    connect(gestures, &AreaGestures::hovered, this, [this](QPoint at) {
        hover_ = at;
        showCursor();
    });
    connect(gestures, &AreaGestures::left, this, [this] {
        hover_.reset();
        showCursor();
    });
    // A zoom under a cursor that stays where it is changes what lies under it.
    connect(this, &Explorer::changed, this, &Explorer::showCursor);
}

void Explorer::showCursor()
{
    const std::optional<Picture> &shown = state_.picture();
    if (!hover_ || !shown)
        return emit cursorAt(std::nullopt, 0);
    const ScaleMapping &mapping = shown->mapping;
    emit cursorAt(CurvePoint{(hover_->x() - mapping.offsetX) / mapping.scale,
                             (mapping.offsetY - hover_->y()) / mapping.scale},
                  mapping.scale);
}

void Explorer::draw()
{
    state_.askDraw();
    runWaiting();
}

void Explorer::nudge(std::int32_t dx, std::int32_t dy)
{
    state_.askNudge(dx, dy);
    runWaiting();
}

void Explorer::fit()
{
    state_.askFit();
    runWaiting();
}

void Explorer::zoomAbout(double factor, QPointF about)
{
    state_.zoom(factor, about.x(), about.y());
    preview();
    runWaiting();
}

void Explorer::preview()
{
    const std::optional<Picture> &shown = state_.picture();
    const std::optional<CurveView> aimed = state_.aimedView();
    if (!shown || !aimed || state_.waiting().empty() || shown->mapping.scale == 0)
        return;
    if (!imDraw_->previewing()) {
        previewPicture_ = imDraw_->picture().copy(); // its pixels change as the next is drawn
        previewMapping_ = shown->mapping;
    }
    showPreviewIn(MappingOf(*aimed, area_.Width(), area_.Height()));
}

// The preview's picture, drawn with previewMapping_, shown as the mapping given would draw it.
void Explorer::showPreviewIn(const ScaleMapping &to)
{
    const double scale = to.scale / previewMapping_.scale;
    imDraw_->showPreview(previewPicture_, QTransform(scale, 0, 0, scale,
                                                     to.offsetX - scale * previewMapping_.offsetX,
                                                     to.offsetY - scale * previewMapping_.offsetY));
}

void Explorer::endPreview()
{
    imDraw_->endPreview();
    previewPicture_ = QImage();
}

void Explorer::zoomAboutTheMiddle(double factor)
{
    zoomAbout(factor, QPointF((area_.Width() - 1) / 2.0, (area_.Height() - 1) / 2.0));
}

void Explorer::showView(const CurveView &view)
{
    state_.askView(view);
    preview();
    runWaiting();
}

void Explorer::back()
{
    state_.askBack();
    preview();
    runWaiting();
}

void Explorer::forward()
{
    state_.askForward();
    preview();
    runWaiting();
}

void Explorer::redraw()
{
    state_.askRedraw();
    runWaiting();
}

void Explorer::setStyle(const style::Style &style)
{
    if (!state_.setStyle(style))
        return;
    emit styleChanged(style);
    // An animation's frames take the style as they come; a picture is drawn again in it.
    if (state_.picture() && !state_.animating())
        redraw();
}

void Explorer::stop()
{
    if (state_.animating())
        emit stopAnimation();
    session_.stop();
}

// Runs what waits, as long as nothing runs: a request that fails at once (an empty field, a
// text that is no number) is reported as a handler's error is, and the next one runs.
void Explorer::runWaiting()
{
    if (closed_)
        return;
    // Work whose result nobody will see stops at once; its end runs what waits.
    if (state_.workInTheWay())
        session_.stop();
    while (const std::optional<Request> next = state_.takeNext())
        runHandler([&] { run(*next); });
    emit changed();
}

void Explorer::run(const Request &request)
{
    if (state_.animating()) {
        // A view asked for while an animation plays is where its next frames go.
        if (const auto *view = std::get_if<View>(&request)) {
            Picture moved = *state_.picture();
            const std::optional<CurveView> exact = exactView(view->view, moved.N);
            if (!exact)
                return;
            moved.view = *exact;
            moved.mapping = MappingOf(*exact, area_.Width(), area_.Height());
            state_.frameShown(moved);
            return;
        }
        emit stopAnimation();
    }
    std::visit(Overloaded{[this](Draw) { drawFields(); },
                          [this](Nudge nudge) {
                              fields_.CurvePlacement().NudgeBy(nudge.dx, nudge.dy);
                              drawFields();
                          },
                          [this](const View &view) { drawView(view.view); },
                          [this](Fit) { drawFit(); },
                          [this](Redraw) {
                              if (const std::optional<Picture> &shown = state_.picture())
                                  drawIn(shown->place());
                              else
                                  drawFields();
                          },
                          [this](const GoTo &goTo) { drawIn(goTo.place, true); },
                          [this](Refresh) {
                              if (const std::optional<Picture> &shown = state_.picture())
                                  drawAgain(*shown);
                          }},
               request);
}

// The picture on screen drawn again as it was drawn, in its place at the area's size now. A
// fault it meets was reported when the picture was first drawn, and is not again.
void Explorer::drawAgain(Picture picture)
{
    const bool paused = state_.pausedFrame();
    if (picture.view) {
        // A larger area can take its view a little deeper than its pixels are exact: the nearest
        // exact one then, and no report (a centre too far out was never drawn).
        picture.view =
            curlicue::NearestExactView(*picture.view, area_.Width(), area_.Height(), picture.N)
                .value_or(*picture.view);
        picture.mapping = MappingOf(*picture.view, area_.Width(), area_.Height());
    }
    picture.style = state_.style();
    start({DrawingTask::Kind::Draw, picture.S, picture.N, picture.mapping, 0, 0, measuring(),
           state_.style()},
          picture, true);
    quiet_ = true;
    if (paused)
        state_.animationPaused(); // Draw still draws the paused frame again
}

void Explorer::drawFields(bool fromHistory)
{
    const std::optional<DrawRequest> request = ReadDrawRequest(fields_, format_);
    if (!request)
        return;
    const OriginMapping origin = PlaceCurve(*request, fields_, area_.Width(), area_.Height());
    const ScaleMapping mapping{double(origin.L), double(origin.X0), double(origin.Y0)};
    start({DrawingTask::Kind::Draw, request->S, request->N, mapping, 0, 0, measuring(),
           state_.style()},
          {request->S, request->N, mapping, Source::Fields, std::nullopt, false, state_.style()},
          fromHistory, true);
}

// A view goes no deeper than its pixels are exact: deeper, the nearest exact scale is drawn (and
// the status line says so); a centre too far out for any is refused as a field is.
std::optional<CurveView> Explorer::exactView(const CurveView &view, std::int32_t N)
{
    const std::optional<CurveView> exact =
        curlicue::NearestExactView(view, area_.Width(), area_.Height(), N);
    if (!exact)
        fields_.ShowInputError(ViewDepthProblem(view, area_.Width(), area_.Height(), N));
    return exact;
}

void Explorer::drawView(const CurveView &asked, bool fromHistory)
{
    const std::optional<DrawRequest> request = ReadDrawRequest(fields_, format_);
    if (!request)
        return;
    const std::optional<CurveView> view = exactView(asked, request->N);
    if (!view)
        return;
    const ScaleMapping mapping = MappingOf(*view, area_.Width(), area_.Height());
    start({DrawingTask::Kind::Draw, request->S, request->N, mapping, 0, 0, measuring(),
           state_.style()},
          {request->S, request->N, mapping, Source::View, *view, false, state_.style()},
          fromHistory);
}

void Explorer::drawFit()
{
    const std::optional<DrawRequest> request = ReadDrawRequest(fields_, format_);
    if (!request)
        return;
    start({DrawingTask::Kind::Fit,
           request->S,
           request->N,
           {},
           area_.Width(),
           area_.Height(),
           measuring(),
           state_.style()},
          {request->S, request->N, {}, Source::View, CurveView{}, false, state_.style()});
}

// The fields' curve in a place: in its view, or at actual size at its origin.
void Explorer::drawIn(const Place &place, bool fromHistory)
{
    if (place.view)
        return drawView(*place.view, fromHistory);
    Placement &placement = fields_.CurvePlacement();
    placement.NudgeBy(std::int32_t(std::int64_t(place.mapping.offsetX) - placement.iOriginX),
                      std::int32_t(std::int64_t(place.mapping.offsetY) - placement.iOriginY));
    drawFields(fromHistory);
}

void Explorer::start(const DrawingTask &task, const Picture &picture, bool fromHistory,
                     bool drawCommand)
{
    quiet_ = false;
    if (task.kind == DrawingTask::Kind::Fit)
        state_.fitStarted(picture);
    else
        state_.drawingStarted(picture, fromHistory, drawCommand);
    session_.start(task);
    emit changed();
}

void Explorer::finished(const DrawingOutcome &outcome)
{
    const bool complete = outcome.end == DrawingOutcome::End::Complete;
    const std::optional<Work> ran = state_.work();
    const bool drawCommand = state_.drawCommandRuns();
    if (ran == Work::Measure) {
        state_.measuringEnded();
    } else {
        if (ran == Work::Fit)
            state_.viewFound(outcome.view, outcome.mapping);
        state_.drawingEnded(complete);
        seconds_ = outcome.seconds;
        if (drawCommand && complete)
            FinishDrawing(fields_);
    }
    if (measuring())
        showStatistics(outcome, ran == Work::Measure);
    if (state_.waiting().empty())
        endPreview();
    emit changed();
    // A fault ends the drawing as it ends the draw command: reported by the error report.
    if (outcome.end == DrawingOutcome::End::Failed && !std::exchange(quiet_, false))
        StandardErrorReport(outcome.error);
    runWaiting();
    if (measuring() && state_.activity() == Activity::Idle && !outcome.measures && complete)
        measureShown(); // the statistics window opened while the drawing ran
}

void Explorer::showStatistics(const DrawingOutcome &outcome, bool measured)
{
    if (outcome.measures)
        showStatistics(*outcome.measures, outcome.pixels);
    else if (outcome.end != DrawingOutcome::End::Complete)
        emit statistics(measured ? QStringLiteral("Measuring was stopped.") : IncompleteDrawing);
}

void Explorer::showStatistics(const CurveMeasures &measures,
                              const BoundingBox<std::int64_t> &pixels)
{
    emit statistics(QString::fromStdString(statisticsReport(measures, pixels))
                    + QStringLiteral("drawing time: %1 s\n").arg(seconds_, 0, 'f', 3));
}

void Explorer::statisticsOpened()
{
    if (state_.activity() == Activity::Idle)
        measureShown();
}

// The statistics of the picture on screen, measured without drawing it.
void Explorer::measureShown()
{
    const std::optional<Picture> &picture = state_.picture();
    if (!picture)
        return emit statistics(QStringLiteral("Nothing is drawn yet."));
    if (!picture->complete)
        return emit statistics(IncompleteDrawing);
    state_.measuringStarted();
    session_.start(
        {DrawingTask::Kind::Measure, picture->S, picture->N, picture->mapping, 0, 0, true, {}});
    emit changed();
}

void Explorer::abandonWork()
{
    if (!state_.work())
        return;
    session_.stopAndWait();
    quiet_ = false;
    if (state_.work() == Work::Measure)
        state_.measuringEnded();
    else
        state_.drawingEnded(false);
}

void Explorer::animationStarted()
{
    abandonWork(); // the frames replace the picture
    changeState([this] { state_.animationStarted(); });
}

void Explorer::showFrame(const AnimationFrame &frame)
{
    if (state_.activity() == Activity::Drawing)
        return; // never replace the picture a drawing is drawing into
    QImage picture = frame.picture;
    picture.setDevicePixelRatio(imDraw_->devicePixelRatioF());
    imDraw_->setPicture(picture);
    area_.showFrame(frame.styled);
    const std::optional<Picture> &shown = state_.picture();
    // A flight's frame shows its own view. Else a gesture while the animation plays moves the
    // frames that follow: a frame drawn before it is shown where the gesture put the picture,
    // until one drawn there takes its place.
    const std::optional<CurveView> view = frame.view ? frame.view
                                          : shown    ? shown->view
                                                     : std::nullopt;
    const ScaleMapping aimed =
        !frame.view && state_.animating() && shown ? shown->mapping : frame.mapping;
    if (aimed == frame.mapping) {
        endPreview();
    } else {
        previewPicture_ = picture;
        previewMapping_ = frame.mapping;
        showPreviewIn(aimed);
    }
    seconds_ = frame.seconds;
    changeState([&] {
        state_.frameShown(
            {frame.S, frame.N, aimed, Source::Animation, view, frame.error.isEmpty(), frame.style});
    });
    if (measuring()) {
        if (frame.measures)
            showStatistics(*frame.measures, frame.pixels);
        else
            emit statistics(IncompleteDrawing);
    }
    if (!frame.error.isEmpty())
        StandardErrorReport(frame.error); // as a Draw's fault is reported
}

void Explorer::close()
{
    closed_ = true; // what waits, or was on its way, is not drawn
    if (state_.animating())
        emit stopAnimation();
    abandonWork();
}

void Explorer::areaResized()
{
    if (!area_.created())
        return; // the window is still being laid out
    if (state_.animating())
        emit stopAnimation(); // its frames have the old size
    // A fit stopped before it knew its view has nothing to draw again: it fits again.
    const bool refit =
        state_.activity() == Activity::Drawing && state_.waiting().empty() && !state_.aimedView();
    abandonWork(); // nothing may draw into the picture about to be replaced
    endPreview();
    area_.followControlSize();
    state_.setAreaSize(area_.Width(), area_.Height());
    if (refit)
        state_.askFit();
    else
        state_.askRefresh();
    runWaitingSoon();
    emit changed();
}

// Runs what waits once the event that asked for it has ended: a resize, a layout or a paint
// must not open a box, which would run the event loop inside them.
void Explorer::runWaitingSoon()
{
    if (std::exchange(runSoon_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            runSoon_ = false;
            runWaiting();
        },
        Qt::QueuedConnection);
}

// An animation that paused or stopped while its frames were shown moved by a gesture leaves
// the picture where the gesture put it, drawn there.
void Explorer::settleFrames()
{
    if (!imDraw_->previewing() || state_.activity() != Activity::Idle || !state_.waiting().empty()
        || state_.animating())
        return;
    state_.askRefresh();
    runWaitingSoon();
}
