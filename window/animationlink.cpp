/*
 * Answers the animation window's questions from the explorer's state, the drawing area and the
 * entry fields, and passes its notices on to the explorer. It holds no animation state of its own,
 * so each answer is as current as the objects behind it. Those are held by reference and must
 * outlive the link, and both callbacks must be callable, since they are called without a check.
 */
#include "window/animationlink.h"

#include "window/drawingarea.h"
#include "window/explorer.h"

using namespace curlicue;

AnimationLink::AnimationLink(Explorer &explorer, DrawView &fields, DrawingArea &area,
                             std::function<bool()> measuring, std::function<void(double)> pausedAt)
    : explorer_(explorer), fields_(fields), area_(area), measuring_(std::move(measuring)),
      pausedAt_(std::move(pausedAt))
{
}

std::variant<AnimatedCurve, QString> AnimationLink::animatedCurve()
{
    const std::optional<explorer::Picture> &shown = explorer_.state().picture();
    if (!shown)
        return QStringLiteral("Draw the curve first: an animation draws it with its points and "
                              "its place in the picture.");
    // N stays 0 until the points text is parsed below; S and mapping come from the picture, not
    // from the fields.
    AnimatedCurve curve{0,
                        fields_.PointsText(),
                        fields_.LengthText(),
                        shown->mapping,
                        QSize(area_.Width(), area_.Height()),
                        shown->S};
    // Checked before parsing, so an empty field gets its own message instead of a conversion
    // error.
    if (curve.pointsText.empty())
        return QString::fromUtf8(MissingPointsMessage);
    try {
        curve.N = ParseInt32(curve.pointsText);
    } catch (const ConversionError &error) {
        return QString::fromUtf8(error.what());
    }
    return curve;
}

ScaleMapping AnimationLink::frameMapping() const
{
    const std::optional<explorer::Picture> &shown = explorer_.state().picture();
    // Without a picture the caller gets a default mapping, not an error.
    return shown ? shown->mapping : ScaleMapping{};
}

style::Style AnimationLink::frameStyle() const
{
    return explorer_.style();
}

std::optional<CurveView> AnimationLink::shownView() const
{
    return explorer_.state().aimedView();
}

std::optional<CurveView> AnimationLink::backView() const
{
    return explorer_.state().backView();
}

void AnimationLink::animationStarted()
{
    explorer_.animationStarted();
}

void AnimationLink::showFrame(const AnimationFrame &frame)
{
    explorer_.showFrame(frame);
}

void AnimationLink::animationPaused(double S)
{
    pausedAt_(S);
    explorer_.animationPaused(); // after the fields changed: Draw now redraws the frame
}

void AnimationLink::animationStopped()
{
    explorer_.animationStopped();
}

void AnimationLink::savingChanged(bool saving)
{
    explorer_.savingChanged(saving);
}
