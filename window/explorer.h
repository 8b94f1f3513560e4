// The main window's explorer: runs what Draw, the position buttons, the View menu and the
// gestures on the picture ask for, one drawing at a time beside the event loop, through the
// window's state model; gathers the statistics of the picture shown; and takes an animation's
// frames into the picture.
#pragma once

#include "engine/drawcommand.h"
#include "engine/numbertext.h"
#include "window/drawingsession.h"
#include "window/explorerstate.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>

#include <functional>
#include <optional>

class AreaGestures;
class DrawingArea;
class ImageControl;
struct AnimationFrame;

class Explorer : public QObject {
    Q_OBJECT
public:
    // fields: the window's fields and origin state, as the draw command reads them.
    Explorer(curlicue::DrawView &fields, DrawingArea &area, ImageControl *imDraw,
             const curlicue::NumberFormat &format, QObject *parent = nullptr);

    const explorer::ExplorerState &state() const { return state_; }
    const WorkProgress &progress() const { return session_.progress(); }
    DrawingSession &session() { return session_; }
    // The seconds the picture on screen took to draw.
    double drawingSeconds() const { return seconds_; }

    // The commands.
    void draw();
    void nudge(std::int32_t dx, std::int32_t dy);
    void fit();
    void zoomAbout(double factor, QPointF about);
    void zoomAboutTheMiddle(double factor);
    void redraw();
    // The fields' curve in a view given (pasted, opened).
    void showView(const curlicue::CurveView &view);
    void back();
    void forward();
    void stop();
    void fieldsChanged() { state_.fieldsChanged(); }
    // The style drawings are drawn in from now on: the picture on screen is drawn again in its
    // place, and an animation's next frames take it.
    void setStyle(const style::Style &style);
    const style::Style &style() const { return state_.style(); }
    // The picture's gestures ask through here from now on.
    void watch(AreaGestures *gestures);
    // The statistics window, shown or hidden: while shown, every picture is measured.
    void setStatisticsShown(std::function<bool()> shown) { statisticsShown_ = std::move(shown); }
    void statisticsOpened();
    // The window closes: the work stops, here and now.
    void close();
    // The drawing area has a new size: what runs stops, and the picture is drawn again in its
    // place, a view about its centre, a drawing at actual size from its origin.
    void areaResized();

    // The animation's side.
    void animationStarted();
    void showFrame(const AnimationFrame &frame);
    void animationPaused()
    {
        changeState([this] { state_.animationPaused(); });
        settleFrames();
    }
    void animationStopped()
    {
        changeState([this] { state_.animationStopped(); });
        // Once the event has ended: a drawing that stopped the animation may be starting.
        QMetaObject::invokeMethod(this, &Explorer::settleFrames, Qt::QueuedConnection);
    }
    // A file written in the background, begun or ended.
    void savingChanged(bool saving)
    {
        changeState([&] { saving ? state_.savingStarted() : state_.savingEnded(); });
    }

signals:
    // The state changed: the window updates its commands and its status line.
    void changed();
    // The style changed: the style window shows it, the settings keep it.
    void styleChanged(const style::Style &style);
    // The text for the statistics window.
    void statistics(const QString &text);
    // A drawing takes the picture: an animation playing stops.
    void stopAnimation();
    // The cursor over the picture, in curve units, and the picture's pixels a unit; none once
    // it has left.
    void cursorAt(std::optional<curlicue::CurvePoint> point, double scale);

private:
    void runWaiting();
    void runWaitingSoon();
    void showCursor();
    void settleFrames();
    // Shows at once the picture on screen moved and scaled to the view asked for, until the
    // drawing of that view replaces it.
    void preview();
    void endPreview();
    void showPreviewIn(const curlicue::ScaleMapping &to);
    void run(const explorer::Request &request);
    void drawFields(bool fromHistory = false);
    std::optional<curlicue::CurveView> exactView(const curlicue::CurveView &view, std::int32_t N);
    void drawView(const curlicue::CurveView &asked, bool fromHistory = false);
    void drawFit();
    void drawIn(const explorer::Place &place, bool fromHistory = false);
    void drawAgain(explorer::Picture picture);
    void start(const DrawingTask &task, const explorer::Picture &picture, bool fromHistory = false,
               bool drawCommand = false);
    void finished(const DrawingOutcome &outcome);
    void measureShown();
    void showStatistics(const DrawingOutcome &outcome, bool measured);
    void showStatistics(const curlicue::CurveMeasures &measures,
                        const curlicue::BoundingBox<std::int64_t> &pixels);
    // Ends the work under way at once, as a stopped one ends.
    void abandonWork();
    template <typename Change>
    void changeState(Change &&change)
    {
        change();
        emit changed();
    }
    bool measuring() const { return statisticsShown_ && statisticsShown_(); }

    curlicue::DrawView &fields_;
    DrawingArea &area_;
    ImageControl *imDraw_;
    curlicue::NumberFormat format_;
    explorer::ExplorerState state_;
    DrawingSession session_;
    bool quiet_ = false;   // the drawing under way was drawn before: its fault is not news
    bool runSoon_ = false; // runWaiting is on its way
    bool closed_ = false;  // the window has closed
    double seconds_ = 0;
    std::function<bool()> statisticsShown_;
    std::optional<QPoint> hover_; // the cursor over the picture, in its pixels
    QImage previewPicture_; // what the preview moves and scales, and the mapping it was drawn in
    curlicue::ScaleMapping previewMapping_;
};
