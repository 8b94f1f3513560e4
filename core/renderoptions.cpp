/*
 * Works out from a frame's number alone which S or view it shows, and builds the file name for it.
 */
#include "core/renderoptions.h"

#include "core/viewtext.h"
#include "engine/exactmath/exactmath.h"

double Sweep::S(std::int32_t frame) const
{
    // Both ends are returned as given, without arithmetic; from 2 to 3 in 5 frames, frame 1 gives
    // 2.25.
    if (frame == 0)
        return from;
    if (frame == frames - 1)
        return to;
    const double t = double(frame) / double(frames - 1);
    return (1 - t) * from + t * to;
}

curlicue::CurveView ViewFlight::view(std::int32_t frame) const
{
    // Equal steps of t multiply the scale equally: 1 to 100 in 3 frames passes 10.
    const double t = double(frame) / double(frames - 1);
    return {(1 - t) * from.x + t * to.x, (1 - t) * from.y + t * to.y,
            from.scale * exactmath::Pow(to.scale / from.scale, t)};
}

std::optional<std::pair<std::int32_t, std::string>>
ViewFlight::inexactFrame(std::int32_t width, std::int32_t height, std::int32_t N) const
{
    for (std::int32_t frame = 0; frame < frames; ++frame)
        if (std::string problem = ViewDepthProblem(view(frame), width, height, N); !problem.empty())
            return std::pair{frame, std::move(problem)};
    return std::nullopt;
}

std::string FrameFileName::operator()(std::int32_t frame) const
{
    // The width is a minimum: with 3 and zeros, 7 becomes 007, but 1234 stays whole.
    std::string number = std::to_string(frame); // frames count from 0
    if (number.size() < std::size_t(width))
        number.insert(0, std::size_t(width) - number.size(), zeros ? '0' : ' ');
    return before + number + after;
}
