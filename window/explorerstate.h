// What the main window is doing and showing, and the drawings waiting for their turn: one model,
// without widgets, from which the window derives what each command offers.
//
// Drawings run beside the window's event loop. What is asked meanwhile waits, merged: nudges add
// up, zooms and moves apply one after another to the view the waiting drawing will show, and a
// view, a fit or a Draw replaces whatever waited. A nudge asked after a Draw waits behind it, so
// that the Draw puts the origin back first, as it would have had the two run one by one.
//
// The places the pictures were drawn in (views, and the fields' own drawings at actual size) make
// a history that Back and Forward walk through, as a browser's does.
#pragma once

#include "core/style/style.h"
#include "engine/scalemapping.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <variant>
#include <vector>

namespace explorer {

enum class Activity {
    Idle,
    Drawing,   // a drawing of the curve: the fields', a view, a fit
    Measuring, // the statistics of the picture on screen, gathered without drawing
};

// Where the picture on screen came from.
enum class Source {
    Fields,    // the draw command: the fields' line length and origin
    View,      // a view: a curve point at the centre and a scale, from a gesture or a fit
    Animation, // a frame of an animation of S
};

// Where a picture is drawn: in a view, or at actual size with the mapping's line length and
// origin.
struct Place {
    std::optional<curlicue::CurveView> view;
    curlicue::ScaleMapping mapping; // at actual size
    friend bool operator==(const Place &, const Place &) = default;
};

struct Picture {
    double S = 0;
    std::int32_t N = 0;
    curlicue::ScaleMapping mapping; // as drawn; for a fit, known once its extent is
    Source source = Source::Fields;
    std::optional<curlicue::CurveView> view; // none: at actual size
    bool complete = false; // drawn to its end: not stopped, not ended by an arithmetic fault
    style::Style style;
    Place place() const { return {view, view ? curlicue::ScaleMapping{} : mapping}; }
};

// What can be asked for.
struct Draw {}; // what the fields say, as the Draw button draws it
struct Nudge {  // the origin moved by a distance, then drawn as Draw draws
    std::int32_t dx = 0, dy = 0;
};
struct View { // the fields' curve in a view
    curlicue::CurveView view;
};
struct Fit {};    // the fields' curve scaled and centred into the picture
struct Redraw {}; // the fields' curve in the place of the picture on screen
struct GoTo {     // the fields' curve in a place of the history
    Place place;
};
struct Refresh {}; // the picture on screen drawn again as it was drawn (its S and points, in its
                   // place), at the area's new size: what the fields say now plays no part
using Request = std::variant<Draw, Nudge, View, Fit, Redraw, GoTo, Refresh>;

// A gesture kept for a fit whose view is not known yet: a zoom about a point, or a move.
struct Gesture {
    bool move = false;
    double factor = 1;   // a zoom's
    double x = 0, y = 0; // the pixel a zoom keeps in place, or a move's distance in pixels
    curlicue::CurveView appliedTo(const curlicue::CurveView &view, std::int32_t width,
                                  std::int32_t height) const;
};

// The work under way, as it was started: a drawing, a fit (the pass that finds its view, then
// its drawing), or the measuring of the picture on screen.
enum class Work { Draw, Fit, Measure };

// What the commands offer now.
struct Offers {
    bool keepPicture; // Save Picture, Copy Picture: a whole picture is on screen
    bool stop;        // View > Stop: work runs, or an animation
    bool zoom;        // Zoom In and Out and the gestures: there is a picture to start from
    bool back, forward;
};

class ExplorerState {
public:
    Activity activity() const;
    const std::optional<Work> &work() const { return work_; }
    // Whether the drawing under way is the draw command's (Draw, a nudge): its completion
    // marks the origin and enables the position buttons.
    bool drawCommandRuns() const { return work_ == Work::Draw && drawCommand_; }
    // The style every drawing and frame is drawn in, as the style window shows it and the
    // settings keep it.
    const style::Style &style() const { return style_; }
    // False where the style is the one already.
    bool setStyle(const style::Style &style);
    bool animating() const { return animating_; }
    // Files written in the background (an SVG drawing, an animation): beside whatever else runs.
    bool saving() const { return saving_ > 0; }
    // The picture on screen, from the moment its drawing began; none before the first.
    const std::optional<Picture> &picture() const { return picture_; }
    const std::deque<Request> &waiting() const { return waiting_; }
    // The drawing area's size in pixels, which gestures are measured in.
    void setAreaSize(std::int32_t width, std::int32_t height);

    // Requests wait here until the window takes them: at once while it is idle.
    void askDraw();
    void askNudge(std::int32_t dx, std::int32_t dy);
    void askView(const curlicue::CurveView &view);
    void askFit();
    void askRedraw();
    // The area changed its size: the picture on screen is to be drawn again, unless something
    // waiting replaces it anyway.
    void askRefresh();
    void askBack();
    void askForward();
    // Gestures on the picture (nothing without one): at actual size a move nudges the origin,
    // by whole pixels, as the position buttons do; in a view it moves the view.
    void zoom(double factor, double x, double y);
    void move(std::int32_t dx, std::int32_t dy);
    void startDrag();
    void dragTo(std::int32_t dx, std::int32_t dy); // the whole distance since the drag began
    // The view that fills the picture with what the box (in pixels) shows of it.
    void zoomToBox(double left, double top, double right, double bottom);

    // Whether a request can start now (nothing runs), and the next one to run.
    bool readyForNext() const { return !work_ && !waiting_.empty(); }
    std::optional<Request> takeNext();
    // Whether the work under way is obsolete: what waits replaces its picture (or, for a
    // measuring pass, needs the worker), so nobody will see its result. It is to be stopped.
    bool workInTheWay() const { return work_ && !waiting_.empty(); }

    // The window's work as it starts and ends. A drawing of a place from the history does not
    // add to it.
    void drawingStarted(const Picture &picture, bool fromHistory = false, bool drawCommand = false);
    void fitStarted(const Picture &picture); // its view is found by a pass first
    void viewFound(const curlicue::CurveView &view, const curlicue::ScaleMapping &mapping);
    void drawingEnded(bool complete);
    void measuringStarted();
    void measuringEnded();
    // An animation plays or steps; its frames replace the picture.
    void animationStarted();
    void frameShown(const Picture &picture);
    // A paused animation leaves its frame's S in the fields: Draw redraws the frame in its
    // place, until the fields change or another drawing begins.
    void animationPaused();
    void animationStopped();
    void fieldsChanged() { pausedFrame_ = false; }
    bool pausedFrame() const { return pausedFrame_; }
    void savingStarted() { ++saving_; }
    void savingEnded() { --saving_; }

    // The view a gesture starts from: the waiting view, else the picture's (at actual size, the
    // view its mapping shows); none while a fit's view is not known yet (its gestures wait).
    std::optional<curlicue::CurveView> aimedView() const;
    // The view Back goes to (at actual size, the view its mapping shows), if any.
    std::optional<curlicue::CurveView> backView() const;
    // Whether the picture, once what waits is drawn, is the fields' own (at actual size).
    bool aimsAtFields() const;
    // Whether the picture's view is as deep as its pixels are exact: zooming in goes no further.
    bool atDeepestScale() const;

    Offers offers() const;

private:
    void ask(const Request &request);
    void gesture(const Gesture &gesture);
    void goTo(std::size_t entry);
    void showPicture(const Picture &picture, bool fromHistory);

    std::optional<Work> work_;
    bool drawCommand_ = false;
    style::Style style_;
    bool animating_ = false;
    bool pausedFrame_ = false;
    bool viewKnown_ = true;
    int saving_ = 0;
    std::int32_t width_ = 1, height_ = 1;
    std::optional<Picture> picture_;
    std::deque<Request> waiting_;
    std::vector<Gesture> afterFit_; // gestures made before the fit's view was known
    struct Drag {
        bool nudges = false;
        std::optional<curlicue::CurveView> from; // none: the fit's, not known yet
        std::int32_t doneX = 0, doneY = 0;       // the distance asked for so far
    } drag_;
    std::vector<Place> history_;
    std::size_t current_ = 0; // the history's entry shown, when there is one
};

} // namespace explorer
