// The draw command: checks and converts the three input texts, clears the surface and streams
// the curve onto it at the current origin.
#pragma once

#include "engine/curvestream.h"
#include "engine/generator.h"
#include "engine/numbertext.h"
#include "engine/pipelinedgenerator.h"
#include "engine/placement.h"
#include "engine/stats/curvestatistics.h"

#include <cstdint>
#include <optional>
#include <string>

namespace curlicue {

// What the command needs of the window that asks for a drawing.
class DrawView {
public:
    virtual ~DrawView() = default;
    virtual std::string SText() const = 0;
    virtual std::string PointsText() const = 0;
    virtual std::string LengthText() const = 0;
    virtual int PresetIndex() const = 0;
    virtual Placement &CurvePlacement() = 0; // the origin state
    virtual void ShowInputError(const std::string &text) = 0;
    virtual void EnablePositionButtons() = 0;
};

// What the command draws on.
class DrawSurface {
public:
    virtual ~DrawSurface() = default;
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    virtual void Prepare() = 0;                       // white everywhere, red pen of width 1
    virtual void DrawLine(const PixelLine &line) = 0; // clipped to the surface
};

inline constexpr const char *MissingSMessage = "Value for S is missing!";
inline constexpr const char *MissingPointsMessage = "Number of points is missing!";
inline constexpr const char *MissingLengthMessage = "Line length is missing!";

// The three numbers of a drawing.
struct DrawRequest {
    double S;
    std::int32_t N; // curve points
    std::int32_t L; // line length
};

// Which generator draws: the single-threaded one, or the two-core pipeline, which gives the
// same segments to the bit and raises an arithmetic error at the same segment.
enum class Cores { One, Two };

// Curves shorter than this draw on one core: starting the pipeline's thread would cost more
// than it saves.
inline constexpr std::int32_t TwoCoresFrom = 1 << 18;

// Streams the curve of S and N onto the surface (a DrawSurface, or anything with its DrawLine)
// under the mapping, one DrawLine a segment;
// with measure, the curve's statistics are gathered on the way (on two cores, whatever N),
// complete once the drawing is.
template <typename Mapping, typename Surface>
void DrawSegments(double S, std::int32_t N, const Mapping &map, Surface &surface, Cores cores,
                  CurveStatistics *measure = nullptr)
{
    const auto draw = [&surface](CurvePoint, CurvePoint, const PixelLine &line) {
        surface.DrawLine(line);
    };
    if (measure || (cores == Cores::Two && N >= TwoCoresFrom)) {
        PipelinedGenerator generator(S, N, measure);
        StreamPixelLines(generator, map, draw);
    } else {
        CurlicueGenerator generator(S, N);
        StreamPixelLines(generator, map, draw);
    }
}

// Checks that no field is empty (reporting the first empty one through ShowInputError and
// returning nothing) and converts the texts in order; throws ConversionError.
std::optional<DrawRequest> ReadDrawRequest(DrawView &view, const NumberFormat &format);

// Clears the surface and draws the curve at the view's origin, then marks the drawing done.
// Throws ArithmeticError when the curve cannot be computed; the surface then keeps the
// segments drawn so far and the view is left as it was.
void DrawCurve(const DrawRequest &request, DrawView &view, DrawSurface &surface,
               Cores cores = Cores::One, CurveStatistics *measure = nullptr);

// The command's two halves about the drawing, for a window that draws on a worker: the mapping
// the curve starts from, the selected preset's default origin on a W x H surface applied first
// where the command applies it; and, once the drawing has completed, the origin state marked
// and the position buttons enabled. DrawCurve is the surface's Prepare, PlaceCurve, the
// drawing and FinishDrawing.
OriginMapping PlaceCurve(const DrawRequest &request, DrawView &view, std::int32_t W,
                         std::int32_t H);
void FinishDrawing(DrawView &view);

// ReadDrawRequest, then DrawCurve.
void RunDrawCommand(DrawView &view, DrawSurface &surface, const NumberFormat &format,
                    Cores cores = Cores::One);

} // namespace curlicue
