/*
 * Turns a view into comma-separated text and back, and words the reason when a view cannot be
 * drawn exactly. Parsing cuts the text at its two commas and hands each part to number(), where
 * one bad part rejects the whole view.
 */
#include "core/viewtext.h"

#include "engine/stats/statsreport.h"

#include <charconv>
#include <cmath>

std::string ViewText(const curlicue::CurveView &view)
{
    return roundTripText(view.x) + "," + roundTripText(view.y) + "," + roundTripText(view.scale);
}

namespace {

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text ends here, as substr() would throw on a start of npos.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<double> number(const std::string &text)
{
    const std::string digits = trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up, so "1.5x" fails, and from_chars also reads "inf" and "nan",
    // which the last test turns away.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()
        || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<curlicue::CurveView> ParseViewText(std::string text)
{
    text = trimmed(text);
    // The longer prefix goes first: with "--view" tried before it, "--view=1,2,3" would leave
    // "=1,2,3", whose first part is no number.
    for (const char *prefix : {"--view=", "--view"})
        if (text.rfind(prefix, 0) == 0) {
            text = text.substr(std::string(prefix).size());
            break;
        }
    const auto first = text.find(',');
    const auto second = first == std::string::npos ? first : text.find(',', first + 1);
    // Exactly two commas pass, so both "1,2" and "1,2,3,4" are refused before any number is read.
    if (second == std::string::npos || text.find(',', second + 1) != std::string::npos)
        return std::nullopt;
    const auto x = number(text.substr(0, first));
    const auto y = number(text.substr(first + 1, second - first - 1));
    const auto scale = number(text.substr(second + 1));
    if (!x || !y || !scale || *scale <= 0)
        return std::nullopt;
    return curlicue::CurveView{*x, *y, *scale};
}

std::string ViewDepthProblem(const curlicue::CurveView &view, std::int32_t width,
                             std::int32_t height, std::int32_t N)
{
    if (curlicue::ViewIsExact(view, width, height, N))
        return {};
    const std::string start = "The view " + ViewText(view) + " cannot be drawn exactly";
    const std::optional<curlicue::CurveView> nearest =
        curlicue::NearestExactView(view, width, height, N);
    if (!nearest)
        return start + ": its centre lies too far out for any scale";
    // The nearest exact scale tells which limit was crossed: above the view's own, the view is too
    // shallow; otherwise it is too deep, and the message names the deepest scale that works.
    if (nearest->scale > view.scale)
        return start + ": its scale is below the shallowest, "
               + roundTripText(curlicue::ShallowestScale) + " (2^-40), where every curve fits in "
               + "a pixel";
    return start + " with N = " + std::to_string(N) + " at " + std::to_string(width) + "x"
           + std::to_string(height) + ": its pixels would reach beyond 2^50, where doubles no "
           + "longer hold them to a pixel; the deepest exact scale about its centre is "
           + roundTripText(nearest->scale);
}
