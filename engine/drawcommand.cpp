#include "drawcommand.h"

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
    const double S = ParseReal(sText, format);
    const std::int32_t N = ParseInt32(pointsText);
    const std::int32_t L = ParseInt32(lengthText);
    return DrawRequest{S, N, L};
}

void DrawCurve(const DrawRequest &request, DrawView &view, DrawSurface &surface, Cores cores,
               CurveStatistics *measure)
{
    surface.Prepare();
    Placement &placement = view.CurvePlacement();
    // The default applies when the first segment is drawn, and the first segment exists
    // exactly when N > 0; applying it once is the same as before every segment, since no
    // segment can change the flag.
    if (request.N > 0 && placement.bResetOrigin)
        placement.ApplyDefault(view.PresetIndex(), surface.Width(), surface.Height());
    DrawSegments(request.S, request.N,
                 OriginMapping{request.L, placement.iOriginX, placement.iOriginY}, surface, cores,
                 measure);
    placement.MarkDrawn();
    view.EnablePositionButtons();
}

void RunDrawCommand(DrawView &view, DrawSurface &surface, const NumberFormat &format, Cores cores)
{
    if (const std::optional<DrawRequest> request = ReadDrawRequest(view, format))
        DrawCurve(*request, view, surface, cores);
}

} // namespace curlicue
