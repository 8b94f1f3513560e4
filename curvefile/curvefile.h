// Curve files (.volutra): what the window shows, kept to open again — the preset and S as typed,
// the curve points, the line length, the place (an origin at actual size, or a view), the
// picture's size and the animation's settings — as a small JSON document with a version key:
//
//   { "volutra": 1, "preset": "user", "s": "2.7183", "points": "100000", "length": "1",
//     "view": "0.5,-1.25,42.5", "size": [900, 600],
//     "style": { "color": "#1f77b4", "background": "none", "width": 1.5,
//                "colormap": "magma_r", "cycles": 2, "density": "log" },
//     "animation": { "from": "2.7", "to": "2.72", "frames": 100, "fps": 25,
//                    "loop": true, "backAndForth": false } }
//
// Numbers in texts are written with a point, whatever the locale; "origin" ([x, y]) stands in
// place of "view" for a picture at actual size. "style" holds what differs from the plain red
// lines on white, and is left out for them. The window opens and saves them, volutra-render
// --curve renders one.
#pragma once

#include "core/renderlimits.h"
#include "core/style/style.h"
#include "engine/curvedefaults.h"
#include "engine/numbertext.h"
#include "engine/scalemapping.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

// Numbers in a curve file's texts are written with a point, whatever the locale.
inline const curlicue::NumberFormat CurveFileNumbers{".", ","};

struct CurveFile {
    static constexpr int Version = 1;

    int preset = 0;
    std::string s; // the S field's text for the user entry, with a point; empty for a preset
    std::string points = curlicue::DefaultPointsText;
    std::string length = curlicue::DefaultLengthText;
    std::optional<std::pair<std::int32_t, std::int32_t>> origin; // at actual size
    std::optional<curlicue::CurveView> view;
    std::optional<std::pair<std::int32_t, std::int32_t>> size;
    style::Style style;
    std::optional<CurveAnimation> animation;
};

// A file that cannot be read as a curve; the message names the file and, where it can, the line.
class CurveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file's curve; throws CurveFileError for one that cannot be read, is no curve file, or is
// of a later version than this program reads.
CurveFile readCurveFile(const QString &fileName);
// The same for a name as the system spells it (a command line's): found whatever its bytes.
CurveFile readCurveFile(const std::string &systemName);
// The same from the bytes given; name is what messages call the file.
CurveFile parseCurveFile(const QByteArray &bytes, const QString &name);

// The document's bytes, as readCurveFile reads them back.
QByteArray curveFileBytes(const CurveFile &curve);
