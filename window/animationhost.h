// What an animation window needs of the main window, and nothing more: the curve to animate,
// the picture its frames go to, and the fields a paused frame leaves its S in.
#pragma once

#include "core/style/style.h"
#include "engine/scalemapping.h"

#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

struct AnimationFrame;

// The curve an animation moves S or the view of: the main window's points, and the S, mapping
// and size of the picture on screen.
struct AnimatedCurve {
    std::int32_t N = 0;
    std::string pointsText, lengthText; // as the fields say them, for Save Animation
    curlicue::ScaleMapping mapping;
    QSize size;
    double S = 0; // the picture's, which a flight keeps
};

class AnimationHost {
public:
    virtual ~AnimationHost() = default;

    // The curve to animate now, or the message to show why there is none.
    virtual std::variant<AnimatedCurve, QString> animatedCurve() = 0;
    // Whether frames are to be measured, for the statistics shown.
    virtual bool measuresFrames() const = 0;
    // The mapping the next frame is drawn with: the picture's, which a gesture may change while
    // the animation plays.
    virtual curlicue::ScaleMapping frameMapping() const = 0;
    // The style the next frame is drawn in, and Save Animation writes in.
    virtual style::Style frameStyle() const = 0;
    // The view of the picture on screen (at actual size, the view its mapping shows), and the
    // one Back goes to: where a flight starts and ends unless told otherwise.
    virtual std::optional<curlicue::CurveView> shownView() const = 0;
    virtual std::optional<curlicue::CurveView> backView() const = 0;

    // Playing or stepping begins: whatever drew the picture stops.
    virtual void animationStarted() = 0;
    virtual void showFrame(const AnimationFrame &frame) = 0;
    // Paused at a frame: its S goes to the S field, so that Draw draws the frame again.
    virtual void animationPaused(double S) = 0;
    // Stopped, the fields left alone: something else takes the picture.
    virtual void animationStopped() = 0;
    // Save Animation writes its file in the background, or has ended.
    virtual void savingChanged(bool saving) = 0;
};
