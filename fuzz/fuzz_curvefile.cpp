// Any bytes must either read as a curve that keeps a curve file's promises, or be refused with a
// CurveFileError; nothing else may escape, and nothing may crash. What is read is written and
// read back to the same curve.
#include "core/renderoptions.h"
#include "curvefile/curvefile.h"
#include "engine/numbertext.h"
#include "engine/presets.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
bool sameCurve(const CurveFile &a, const CurveFile &b)
{
    const auto sameAnimation = [](const std::optional<CurveAnimation> &x,
                                  const std::optional<CurveAnimation> &y) {
        return x.has_value() == y.has_value()
               && (!x
                   || (x->from == y->from && x->to == y->to && x->frames == y->frames
                       && x->fps == y->fps && x->loop == y->loop
                       && x->backAndForth == y->backAndForth));
    };
    return a.preset == b.preset && a.s == b.s && a.points == b.points && a.length == b.length
           && a.origin == b.origin && a.view == b.view && a.size == b.size && a.style == b.style
           && sameAnimation(a.animation, b.animation);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    CurveFile curve;
    try {
        curve = parseCurveFile(bytes, QStringLiteral("fuzz.volutra"));
    } catch (const CurveFileError &) {
        return 0;
    }
    if (curve.preset < 0 || curve.preset >= curlicue::PresetCount)
        std::abort();
    if (curve.preset == curlicue::UserPresetIndex && curve.s.empty())
        std::abort();
    if (curve.size
        && (curve.size->first < 1 || curve.size->first > LargestSide || curve.size->second < 1
            || curve.size->second > LargestSide))
        std::abort();
    if (curve.view && !(curve.view->scale > 0 && std::isfinite(curve.view->scale)))
        std::abort();
    if (curve.view && curve.origin)
        std::abort();
    if (curve.animation
        && (curve.animation->frames < FewestFrames || curve.animation->frames > LargestAnimation
            || curve.animation->fps < MinimumFps || curve.animation->fps > MaximumFps))
        std::abort();
    try {
        if (!sameCurve(parseCurveFile(curveFileBytes(curve), QStringLiteral("again")), curve))
            std::abort();
    } catch (const CurveFileError &) {
        std::abort(); // what was read must be written so that it reads back
    }
    return 0;
}
