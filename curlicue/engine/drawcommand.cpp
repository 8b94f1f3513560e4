#include "drawcommand.h"

namespace curlicue {

void RunDrawCommand(DrawView &view, DrawSurface &surface, const NumberFormat &format)
{
    const std::string sText = view.SText();
    if (sText.empty())
        return view.ShowInputError(MissingSMessage);
    const std::string pointsText = view.PointsText();
    if (pointsText.empty())
        return view.ShowInputError(MissingPointsMessage);
    const std::string lengthText = view.LengthText();
    if (lengthText.empty())
        return view.ShowInputError(MissingLengthMessage);

    const double S = ParseReal(sText, format);
    const std::int32_t N = ParseInt32(pointsText);
    const std::int32_t L = ParseInt32(lengthText);

    surface.Prepare();
    Placement &placement = view.Origin();
    CurlicueGenerator generator(S, N);
    CurvePoint start, end;
    if (generator.Next(start, end)) {
        // Applying the default once, at the first segment, is the same as before every one: no
        // segment can change the flag.
        if (placement.bResetOrigin)
            placement.ApplyDefault(view.PresetIndex(), surface.Width(), surface.Height());
        const std::int32_t x0 = placement.iOriginX;
        const std::int32_t y0 = placement.iOriginY;
        do
            surface.DrawLine(ToPixels(start, end, L, x0, y0));
        while (generator.Next(start, end));
    }
    placement.MarkDrawn();
    view.EnablePositionButtons();
}

} // namespace curlicue
