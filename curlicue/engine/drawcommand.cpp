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

void DrawCurve(const DrawRequest &request, DrawView &view, DrawSurface &surface)
{
    surface.Prepare();
    Placement &placement = view.Origin();
    CurlicueGenerator generator(request.S, request.N);
    CurvePoint start, end;
    if (generator.Next(start, end)) {
        // Applying the default once, at the first segment, is the same as before every one: no
        // segment can change the flag.
        if (placement.bResetOrigin)
            placement.ApplyDefault(view.PresetIndex(), surface.Width(), surface.Height());
        const std::int32_t x0 = placement.iOriginX;
        const std::int32_t y0 = placement.iOriginY;
        PixelLine line = ToPixels(start, end, request.L, x0, y0);
        surface.DrawLine(line);
        while (generator.Next(start, end)) {
            // A segment starts at the previous end, to the bit, so its first pixel is that
            // end's pixel: only the new end needs mapping.
            line.X1 = line.X2;
            line.Y1 = line.Y2;
            ToPixel(end, request.L, x0, y0, line.X2, line.Y2);
            surface.DrawLine(line);
        }
    }
    placement.MarkDrawn();
    view.EnablePositionButtons();
}

void RunDrawCommand(DrawView &view, DrawSurface &surface, const NumberFormat &format)
{
    if (const std::optional<DrawRequest> request = ReadDrawRequest(view, format))
        DrawCurve(*request, view, surface);
}

} // namespace curlicue
