// A drawing the window's gestures ask for. At actual size (the fields' own line length and
// origin) a drag or an arrow key nudges the origin as the position buttons do, by any number of
// pixels; otherwise, and for a zoom or a fit, the window shows a view: a real-valued scale and
// offset applied to the curve of the fields. Requests made while a drawing runs wait for it,
// and only the last of them is drawn: nudges add up, a view or a fit replaces what waited.
#pragma once

#include "fitmapping.h"

#include <cstdint>
#include <optional>

struct ViewRequest {
    enum class Kind { Nudge, View, Fit };
    Kind kind = Kind::Nudge;
    std::int32_t dx = 0, dy = 0; // a nudge's distance
    curlicue::FitMapping view;   // a view's mapping

    static ViewRequest nudge(std::int32_t dx, std::int32_t dy) { return {Kind::Nudge, dx, dy, {}}; }
    static ViewRequest showing(const curlicue::FitMapping &view)
    {
        return {Kind::View, 0, 0, view};
    }
    static ViewRequest fit() { return {Kind::Fit, 0, 0, {}}; }

    // The request that waits once next is asked after this one.
    ViewRequest then(const ViewRequest &next) const
    {
        // Wrapping round as the origin itself does, rather than overflowing.
        const auto add = [](std::int32_t a, std::int32_t b) {
            return std::int32_t(std::uint32_t(a) + std::uint32_t(b));
        };
        if (kind == Kind::Nudge && next.kind == Kind::Nudge)
            return nudge(add(dx, next.dx), add(dy, next.dy));
        return next;
    }
};
