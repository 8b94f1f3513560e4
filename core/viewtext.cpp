#include "viewtext.h"

#include "statsreport.h"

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
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

std::optional<double> number(const std::string &text)
{
    const std::string digits = trimmed(text);
    double value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()
        || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<curlicue::CurveView> ParseViewText(std::string text)
{
    text = trimmed(text);
    for (const char *prefix : {"--view=", "--view"})
        if (text.rfind(prefix, 0) == 0) {
            text = text.substr(std::string(prefix).size());
            break;
        }
    const auto first = text.find(',');
    const auto second = first == std::string::npos ? first : text.find(',', first + 1);
    if (second == std::string::npos || text.find(',', second + 1) != std::string::npos)
        return std::nullopt;
    const auto x = number(text.substr(0, first));
    const auto y = number(text.substr(first + 1, second - first - 1));
    const auto scale = number(text.substr(second + 1));
    if (!x || !y || !scale || *scale <= 0)
        return std::nullopt;
    return curlicue::CurveView{*x, *y, *scale};
}
