/*
 * Runs a drawing in a fixed order: texts are checked and converted first, then the surface is
 * prepared, the origin settled, the segments streamed and the view marked as drawn. An exception
 * at one step skips the later ones.
 */
#include "engine/drawcommand.h"

namespace curlicue {

std::optional<DrawRequest> ReadDrawRequest(DrawView &view, const NumberFormat &format)
{
    const std::string sText = view.SText();
    if (sText.empty()) {
        view.ShowInputError(MissingSMessage);
        return std::nullopt;
    }
    const std::string pointsText = view.PointsText();
    if (pointsText.empty()) {
        view.ShowInputError(MissingPointsMessage);
        return std::nullopt;
    }
    const std::string lengthText = view.LengthText();
    if (lengthText.empty()) {
        view.ShowInputError(MissingLengthMessage);
        return std::nullopt;
    }
    // Conversion waits until all three texts are known to be present, so a missing length is
    // reported even when S is malformed. Only S depends on the number format.
    const double S = ParseReal(sText, format);
    const std::int32_t N = ParseInt32(pointsText);
    const std::int32_t L = ParseInt32(lengthText);
    return DrawRequest{S, N, L};
}

OriginMapping PlaceCurve(const DrawRequest &request, DrawView &view, std::int32_t W, std::int32_t H)
{
    // A reference, so a default applied here stays in the view and is what the returned mapping
    // reads.
    Placement &placement = view.CurvePlacement();
    // The default applies when the first segment is drawn, and the first segment exists
    // exactly when N > 0; applying it once is the same as before every segment, since no
    // segment can change the flag.
    if (request.N > 0 && placement.bResetOrigin)
        placement.ApplyDefault(view.PresetIndex(), W, H);
    return {request.L, placement.iOriginX, placement.iOriginY};
}

void FinishDrawing(DrawView &view)
{
    view.CurvePlacement().MarkDrawn();
    view.EnablePositionButtons();
}

void DrawCurve(const DrawRequest &request, DrawView &view, DrawSurface &surface, Cores cores,
               CurveStatistics *measure)
{
    surface.Prepare();
    const OriginMapping mapping = PlaceCurve(request, view, surface.Width(), surface.Height());
    // With N = 0 no segment is drawn, yet the surface has been cleared and the drawing still
    // counts as done.
    DrawSegments(request.S, request.N, mapping, surface, cores, measure);
    FinishDrawing(view);
}

void RunDrawCommand(DrawView &view, DrawSurface &surface, const NumberFormat &format, Cores cores)
{
    // With a field missing, Prepare is never reached and the previous picture stays.
    if (const std::optional<DrawRequest> request = ReadDrawRequest(view, format))
        DrawCurve(*request, view, surface, cores);
}

} // namespace curlicue
