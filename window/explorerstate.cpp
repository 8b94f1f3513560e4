#include "explorerstate.h"

namespace explorer {

using curlicue::FitMapping;

FitMapping Gesture::appliedTo(const FitMapping &mapping) const
{
    return move ? curlicue::MovedBy(mapping, std::int32_t(x), std::int32_t(y))
                : curlicue::ZoomedAbout(mapping, factor, x, y);
}

void ExplorerState::ask(const Request &request)
{
    // Whatever is asked now replaces a waiting fit, and with it the gestures kept for it.
    afterFit_.clear();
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
        return std::int32_t(std::uint32_t(a) + std::uint32_t(b));
    };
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

void ExplorerState::askView(const FitMapping &mapping)
{
    ask(View{mapping});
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

std::optional<Request> ExplorerState::takeNext()
{
    if (!readyForNext())
        return std::nullopt;
    const Request next = waiting_.front();
    waiting_.pop_front();
    return next;
}

std::optional<FitMapping> ExplorerState::aimedMapping() const
{
    if (!waiting_.empty()) {
        const Request &last = waiting_.back();
        if (const auto *view = std::get_if<View>(&last))
            return view->mapping;
        if (std::holds_alternative<Fit>(last))
            return std::nullopt;
        if (const auto *nudge = std::get_if<Nudge>(&last); nudge && picture_)
            return curlicue::MovedBy(picture_->mapping, nudge->dx, nudge->dy);
    } else if (!mappingKnown_) {
        return std::nullopt;
    }
    if (!picture_)
        return std::nullopt;
    return picture_->mapping;
}

bool ExplorerState::aimsAtFields() const
{
    if (!waiting_.empty()) {
        const Request &last = waiting_.back();
        if (std::holds_alternative<Draw>(last) || std::holds_alternative<Nudge>(last))
            return true;
        if (std::holds_alternative<View>(last) || std::holds_alternative<Fit>(last))
            return false;
    }
    return !picture_ || !picture_->view;
}

void ExplorerState::gesture(const Gesture &gesture)
{
    if (const std::optional<FitMapping> from = aimedMapping())
        askView(gesture.appliedTo(*from));
    else
        afterFit_.push_back(gesture); // applied once the fit knows its mapping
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

void ExplorerState::startDrag()
{
    drag_ = {aimsAtFields(), aimedMapping(), 0, 0};
}

void ExplorerState::dragTo(std::int32_t dx, std::int32_t dy)
{
    if (!picture_)
        return;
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
        gesture({true, 1, double(stepX), double(stepY)});
    }
}

void ExplorerState::drawingStarted(const Picture &picture)
{
    activity_ = Activity::Drawing;
    picture_ = picture;
    picture_->complete = false;
    mappingKnown_ = true;
    pausedFrame_ = false;
}

void ExplorerState::fitStarted(const Picture &picture)
{
    drawingStarted(picture);
    mappingKnown_ = false;
}

void ExplorerState::mappingFound(const FitMapping &mapping)
{
    if (!picture_ || mappingKnown_)
        return;
    picture_->mapping = mapping;
    mappingKnown_ = true;
    if (afterFit_.empty())
        return;
    FitMapping view = mapping;
    for (const Gesture &gesture : afterFit_)
        view = gesture.appliedTo(view);
    afterFit_.clear();
    if (waiting_.empty())
        askView(view);
}

void ExplorerState::drawingEnded(bool complete)
{
    activity_ = Activity::Idle;
    if (picture_)
        picture_->complete = complete;
    if (!mappingKnown_) {
        // A fit stopped before its mapping was found: the gestures kept for it are gone.
        mappingKnown_ = true;
        afterFit_.clear();
    }
}

void ExplorerState::measuringStarted()
{
    activity_ = Activity::Measuring;
}

void ExplorerState::measuringEnded()
{
    activity_ = Activity::Idle;
}

void ExplorerState::animationStarted()
{
    animating_ = true;
    pausedFrame_ = false;
}

void ExplorerState::frameShown(const Picture &picture)
{
    picture_ = picture;
    picture_->source = Source::Animation;
}

void ExplorerState::animationPaused()
{
    animating_ = false;
    pausedFrame_ = picture_ && picture_->source == Source::Animation;
}

void ExplorerState::animationStopped()
{
    animating_ = false;
}

Offers ExplorerState::offers() const
{
    return {picture_ && picture_->complete && activity_ != Activity::Drawing,
            activity_ != Activity::Idle || animating_, picture_.has_value()};
}

} // namespace explorer
