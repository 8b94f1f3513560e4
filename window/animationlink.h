// The main window as the animation window sees it: the picture on screen through the explorer,
// the fields through the draw command's view, and the S field a pause writes to.
#pragma once

#include "engine/drawcommand.h"
#include "window/animationhost.h"

#include <functional>

class DrawingArea;
class Explorer;

class AnimationLink final : public AnimationHost {
public:
    // measuring: whether the statistics are shown; pausedAt: puts a paused frame's S in the
    // fields.
    AnimationLink(Explorer &explorer, curlicue::DrawView &fields, DrawingArea &area,
                  std::function<bool()> measuring, std::function<void(double)> pausedAt);

    std::variant<AnimatedCurve, QString> animatedCurve() override;
    bool measuresFrames() const override { return measuring_(); }
    curlicue::ScaleMapping frameMapping() const override;
    style::Style frameStyle() const override;
    std::optional<curlicue::CurveView> shownView() const override;
    std::optional<curlicue::CurveView> backView() const override;
    void animationStarted() override;
    void showFrame(const AnimationFrame &frame) override;
    void animationPaused(double S) override;
    void animationStopped() override;
    void savingChanged(bool saving) override;

private:
    Explorer &explorer_;
    curlicue::DrawView &fields_;
    DrawingArea &area_;
    std::function<bool()> measuring_;
    std::function<void(double)> pausedAt_;
};
