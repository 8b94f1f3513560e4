/*
 * Turns a run's options into what a drawing needs: readRequest converts the texts, taking S from
 * presetText as a last resort, and placementOf then needs the converted N to check a view and L to
 * build an origin's mapping.
 */
#include "core/request.h"

#include "core/viewtext.h"
#include "engine/presets.h"
#include "engine/textdrawview.h"

#include <stdexcept>

using namespace curlicue;

std::string presetText(int preset, const NumberFormat &format)
{
    // The user entry starts from the text the window shows at start-up, pi's.
    const Preset &shown = PresetTable[preset == UserPresetIndex ? 0 : preset];
    return FormatPresetValue(*shown.value, format);
}

DrawRequest readRequest(const RenderOptions &options, const NumberFormat &format)
{
    TextDrawView view;
    view.preset = options.preset;
    // A sweep takes precedence over a given S; the preset's text serves only when both are absent.
    view.s = options.sweep ? "0" : options.s ? *options.s : presetText(options.preset, format);
    view.points = options.points;
    view.length = options.length;
    const std::optional<DrawRequest> request = ReadDrawRequest(view, format);
    // Only the first error is reported, and front() relies on a failed read having left one.
    if (!request)
        throw std::runtime_error(view.inputErrors.front());
    return *request;
}

PixelMapping placementOf(const RenderOptions &options, const DrawRequest &request)
{
    // The first placement present wins, in the order tested here, and only a view is checked for
    // depth.
    if (options.view) {
        const std::string problem =
            ViewDepthProblem(*options.view, options.width, options.height, request.N);
        if (!problem.empty())
            throw std::runtime_error(problem);
        return MappingOf(*options.view, options.width, options.height);
    }
    if (options.mapping)
        return *options.mapping;
    const Origin origin = options.origin
                              ? Origin{options.origin->first, options.origin->second}
                              : DefaultOrigin(options.preset, options.width, options.height);
    return OriginMapping{request.L, origin.x, origin.y};
}
