/*
 * Turns commands and gestures into a queue of at most two requests, and follows the work that
 * serves them. The ask methods fill waiting_; takeNext hands out the front entry once no work
 * runs, and the caller reports back through the started, viewFound and ended methods. Gestures
 * start from aimedView, the view the newest request leads to, so they add up before anything is
 * drawn. While a fit has yet to find its view they gather in afterFit_, and viewFound replays
 * them.
 */
#include "window/explorerstate.h"

#include <algorithm>

namespace explorer {

using curlicue::CurveView;
using curlicue::ScaleMapping;

CurveView Gesture::appliedTo(const CurveView &view, std::int32_t width, std::int32_t height) const
{
    return move ? curlicue::MovedBy(view, x, y)
                : curlicue::ZoomedAbout(view, factor, x, y, width, height);
}

// Must follow the area's real size: places without a view are turned into views, and gestures into
// new views, with these two numbers at the moment of asking.
void ExplorerState::setAreaSize(std::int32_t width, std::int32_t height)
{
    width_ = width;
    height_ = height;
}

void ExplorerState::ask(const Request &request)
{
    // Whatever is asked now replaces a waiting fit, and with it the gestures kept for it.
    afterFit_.clear();
    // Clearing first keeps the queue short: the one way to two entries is a Draw with a Nudge
    // behind it.
    waiting_.clear();
    waiting_.push_back(request);
}

void ExplorerState::askDraw()
{
    if (pausedFrame_)
        askRedraw(); // the paused frame, in its place
    else
        ask(Draw{});
}

void ExplorerState::askNudge(std::int32_t dx, std::int32_t dy)
{
    // Wrapping round as the origin itself does, rather than overflowing.
    const auto add = [](std::int32_t a, std::int32_t b) {
        // Unsigned addition wraps where signed overflow would be undefined: 2147483647 + 1 becomes
        // -2147483648.
        return std::int32_t(std::uint32_t(a) + std::uint32_t(b));
    };
    // Nudges of (5, 0) and (3, 0) asked during a drawing become one of (8, 0). A waiting request
    // other than a Draw or a Nudge is replaced.
    if (!waiting_.empty()) {
        if (auto *nudge = std::get_if<Nudge>(&waiting_.back())) {
            *nudge = {add(nudge->dx, dx), add(nudge->dy, dy)};
            return;
        }
        if (std::holds_alternative<Draw>(waiting_.back())) {
            waiting_.push_back(Nudge{dx, dy});
            return;
        }
    }
    ask(Nudge{dx, dy});
}

void ExplorerState::askView(const CurveView &view)
{
    // No deeper than the picture's curve is exact, so that the gestures after it start from
    // the view drawn.
    const std::optional<CurveView> exact =
        picture_ ? curlicue::NearestExactView(view, width_, height_, picture_->N) : view;
    // Falls back on the view as asked when no exact one is found.
    ask(View{exact.value_or(view)});
}

bool ExplorerState::atDeepestScale() const
{
    return picture_ && picture_->view
           && curlicue::AtDeepestScale(*picture_->view, width_, height_, picture_->N);
}

void ExplorerState::askFit()
{
    ask(Fit{});
}

void ExplorerState::askRedraw()
{
    // Whatever waits reads the fields when it runs: it draws the new ones anyway.
    if (waiting_.empty())
        waiting_.push_back(Redraw{});
}

void ExplorerState::askRefresh()
{
    if (waiting_.empty() && picture_)
        waiting_.push_back(Refresh{});
}

void ExplorerState::goTo(std::size_t entry)
{
    // Moves at the time of asking, not of drawing, so two quick Backs go two entries back: from
    // entry 3, the second GoTo replaces the first and leads to entry 1.
    current_ = entry;
    ask(GoTo{history_[entry]});
}

void ExplorerState::askBack()
{
    if (offers().back)
        goTo(current_ - 1);
}

void ExplorerState::askForward()
{
    if (offers().forward)
        goTo(current_ + 1);
}

std::optional<Request> ExplorerState::takeNext()
{
    if (!readyForNext())
        return std::nullopt;
    // A copy, since pop_front destroys the element that front refers to. Work is not marked as
    // begun here: the caller does that through drawingStarted or fitStarted.
    const Request next = waiting_.front();
    waiting_.pop_front();
    return next;
}

std::optional<CurveView> ExplorerState::aimedView() const
{
    // A drawing at actual size has no view of its own, so one is derived from its mapping and the
    // current area size.
    const auto viewOfPlace = [this](const Place &place) {
        return place.view ? *place.view : curlicue::ViewOf(place.mapping, width_, height_);
    };
    if (!waiting_.empty()) {
        const Request &last = waiting_.back();
        if (const auto *view = std::get_if<View>(&last))
            return view->view;
        if (std::holds_alternative<Fit>(last))
            return std::nullopt;
        if (const auto *goTo = std::get_if<GoTo>(&last))
            return viewOfPlace(goTo->place);
        if (const auto *nudge = std::get_if<Nudge>(&last); nudge && picture_)
            return curlicue::MovedBy(viewOfPlace(picture_->place()), nudge->dx, nudge->dy);
    } else if (!viewKnown_) {
        return std::nullopt;
    }
    // Reached with nothing waiting, or with a request that names no view, such as a Redraw: the
    // picture's own place counts.
    if (!picture_)
        return std::nullopt;
    return viewOfPlace(picture_->place());
}

std::optional<CurveView> ExplorerState::backView() const
{
    if (history_.empty() || current_ == 0)
        return std::nullopt;
    const Place &place = history_[current_ - 1];
    return place.view ? *place.view : curlicue::ViewOf(place.mapping, width_, height_);
}

bool ExplorerState::aimsAtFields() const
{
    if (!waiting_.empty()) {
        const Request &last = waiting_.back();
        if (std::holds_alternative<Draw>(last) || std::holds_alternative<Nudge>(last))
            return true;
        if (std::holds_alternative<View>(last) || std::holds_alternative<Fit>(last))
            return false;
        if (const auto *goTo = std::get_if<GoTo>(&last))
            return !goTo->place.view;
    }
    // A waiting Redraw or Refresh keeps the picture's place, so the picture itself decides.
    return !picture_ || !picture_->view;
}

// The callers have checked that there is a picture, so a missing view means a fit, waiting or
// running. Otherwise each gesture builds on the last: two zooms by 2 leave one waiting view at 4
// times the scale, as far as askView's limit allows.
void ExplorerState::gesture(const Gesture &gesture)
{
    if (const std::optional<CurveView> from = aimedView())
        askView(gesture.appliedTo(*from, width_, height_));
    else
        afterFit_.push_back(gesture); // applied once the fit knows its view
}

void ExplorerState::zoom(double factor, double x, double y)
{
    if (picture_)
        gesture({false, factor, x, y});
}

void ExplorerState::move(std::int32_t dx, std::int32_t dy)
{
    if (!picture_)
        return;
    if (aimsAtFields())
        askNudge(dx, dy);
    else
        gesture({true, 1, double(dx), double(dy)});
}

void ExplorerState::zoomToBox(double left, double top, double right, double bottom)
{
    const std::optional<CurveView> from = picture_ ? aimedView() : std::nullopt;
    // An empty or inverted box would divide by zero or turn the scale negative.
    if (!from || right <= left || bottom <= top)
        return;
    const ScaleMapping mapping = curlicue::MappingOf(*from, width_, height_);
    // The smaller ratio keeps the whole box visible: in an 801 by 601 area, a box of 200 by 100
    // gives min(4, 6) = 4.
    const double factor = std::min((width_ - 1) / (right - left), (height_ - 1) / (bottom - top));
    // Undoes the mapping at the box's middle to get the curve point for the new centre. Pixel y
    // grows downwards and curve y upwards, hence the reversed subtraction.
    askView({((left + right) / 2 - mapping.offsetX) / mapping.scale,
             (mapping.offsetY - (top + bottom) / 2) / mapping.scale, from->scale * factor});
}

void ExplorerState::startDrag()
{
    // Settled once for the whole drag, so a drawing that ends midway cannot switch it between
    // nudging the origin and moving a view.
    drag_ = {aimsAtFields(), aimedView(), 0, 0};
}

void ExplorerState::dragTo(std::int32_t dx, std::int32_t dy)
{
    if (!picture_)
        return;
    // Nudges add up, so they need the step since the last call: distances of 5 and then 8 ask for
    // 5 and 3.
    const std::int32_t stepX = dx - drag_.doneX, stepY = dy - drag_.doneY;
    drag_.doneX = dx;
    drag_.doneY = dy;
    if (drag_.nudges) {
        if (stepX != 0 || stepY != 0)
            askNudge(stepX, stepY);
    } else if (drag_.from) {
        // The whole distance from where the drag began, so that the view follows the cursor
        // exactly, however many moves were merged.
        askView(curlicue::MovedBy(*drag_.from, dx, dy));
    } else if (stepX != 0 || stepY != 0) {
        // The drag began before the fit's view was known. Steps join the kept gestures until it is
        // found, and then move the view aimed at.
        gesture({true, 1, double(stepX), double(stepY)});
    }
}

Activity ExplorerState::activity() const
{
    if (!work_)
        return Activity::Idle;
    return *work_ == Work::Measure ? Activity::Measuring : Activity::Drawing;
}

bool ExplorerState::setStyle(const style::Style &style)
{
    if (style == style_)
        return false;
    style_ = style;
    return true;
}

void ExplorerState::drawingStarted(const Picture &picture, bool fromHistory, bool drawCommand)
{
    work_ = Work::Draw;
    drawCommand_ = drawCommand;
    showPicture(picture, fromHistory);
}

// The picture a drawing draws from now on, and its place in the history.
void ExplorerState::showPicture(const Picture &picture, bool fromHistory)
{
    picture_ = picture;
    picture_->complete = false;
    viewKnown_ = true;
    pausedFrame_ = false;
    if (fromHistory)
        return;
    // A new place ends the history's walk forward, as a browser's new page does.
    const Place place = picture.place();
    // Drawing the same place again adds no entry and leaves the way forward intact.
    if (!history_.empty() && history_[current_] == place)
        return;
    // With A, B, C and B shown, a new place D cuts C off and leaves A, B, D, with D current.
    if (!history_.empty())
        history_.resize(current_ + 1);
    history_.push_back(place);
    current_ = history_.size() - 1;
}

void ExplorerState::fitStarted(const Picture &picture)
{
    work_ = Work::Fit;
    drawCommand_ = false;
    picture_ = picture;
    picture_->complete = false;
    // Holds gestures back until viewFound. Those already in afterFit_ stay, as they were made
    // while this fit waited its turn.
    viewKnown_ = false;
    pausedFrame_ = false;
}

void ExplorerState::viewFound(const CurveView &view, const ScaleMapping &mapping)
{
    // Acts once for a fit: showPicture sets viewKnown_, so a repeated call changes nothing.
    if (!picture_ || viewKnown_)
        return;
    Picture fitted = *picture_;
    fitted.view = view;
    fitted.mapping = mapping;
    showPicture(fitted, false); // the fit's view joins the history
    CurveView asked = view;
    // Replayed in the order made, because a zoom followed by a move ends elsewhere than the move
    // followed by the zoom.
    for (const Gesture &gesture : afterFit_)
        asked = gesture.appliedTo(asked, width_, height_);
    const bool gestures = !afterFit_.empty();
    afterFit_.clear();
    // A request already waiting is newer than the fit and must not be replaced.
    if (gestures && waiting_.empty())
        askView(asked);
}

void ExplorerState::drawingEnded(bool complete)
{
    work_.reset();
    drawCommand_ = false;
    if (picture_)
        picture_->complete = complete;
    if (!viewKnown_) {
        // A fit stopped before its view was found: the gestures kept for it are gone.
        viewKnown_ = true;
        afterFit_.clear();
    }
}

void ExplorerState::measuringStarted()
{
    work_ = Work::Measure;
}

void ExplorerState::measuringEnded()
{
    work_.reset();
}

void ExplorerState::animationStarted()
{
    animating_ = true;
    pausedFrame_ = false;
}

void ExplorerState::frameShown(const Picture &picture)
{
    // Frames bypass showPicture, so they add nothing to the history.
    picture_ = picture;
    picture_->source = Source::Animation;
}

void ExplorerState::animationPaused()
{
    animating_ = false;
    // Requires a frame on screen: pausing before one has replaced a drawn picture leaves Draw with
    // its usual meaning.
    pausedFrame_ = picture_ && picture_->source == Source::Animation;
}

void ExplorerState::animationStopped()
{
    animating_ = false;
}

Offers ExplorerState::offers() const
{
    // Measuring does not count as drawing, so a complete picture can be saved meanwhile. Adding 1
    // to current_, rather than subtracting 1 from the size, keeps an empty history from wrapping
    // round.
    return {picture_ && picture_->complete && activity() != Activity::Drawing, work_ || animating_,
            picture_.has_value(), !history_.empty() && current_ > 0,
            current_ + 1 < history_.size()};
}

} // namespace explorer
