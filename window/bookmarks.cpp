/*
 * Turns named curve-file texts into bookmarks and back. load() parses what the settings keep, or
 * falls back to starting(), which parses the built-in table through the same parser; save() writes
 * the whole list again with curveFileBytes(). No state is held here between calls: the caller has
 * the list and saves it after a change.
 */
#include "window/bookmarks.h"

#include "engine/presets.h"
#include "window/settings.h"

namespace {

// Each drawn and looked at once: the presets' curves whole, and two S of high temperature at
// the number of points where it peaks (e gamma about 3096 at 455,000 points, 1/2 + pi/10^6
// about 10,094 at 47,900).
struct StartingBookmark {
    const char *name;
    const char *curve;
};
// An entry names a preset or, with "user", gives its own S as text. S, the points and the view are
// strings, so they are read by the curve file's own rules and not as JSON numbers.
constexpr StartingBookmark Starting[] = {
    {"\u03C0, whole",
     R"({"volutra": 1, "preset": "pi", "points": "100000", "size": [900, 600],
         "view": "49.001190004167945,-122.11011714732085,1.9305043050100676"})"},
    {"e, a million points in magma",
     R"({"volutra": 1, "preset": "e", "points": "1000000", "size": [900, 600],
         "view": "-692.3706135739126,-348.72192697899595,0.4731007750993626",
         "style": {"colormap": "magma"}})"},
    {"\u221A2, whole",
     R"({"volutra": 1, "preset": "sqrt2", "points": "300000", "size": [900, 600],
         "view": "-29.324837188568097,-329.8652006138231,0.6214553439703348"})"},
    {"\u03B3, density",
     R"({"volutra": 1, "preset": "gamma", "points": "1000000", "size": [900, 600],
         "view": "423.07188254157376,-307.69327817794147,0.5103776664757425",
         "style": {"colormap": "viridis", "density": "log"}})"},
    {"\u03B4, whole",
     R"({"volutra": 1, "preset": "delta", "points": "100000", "size": [900, 600],
         "view": "67.85558160496589,173.28602921813015,1.6506716368787744"})"},
    {"\u03D5, whole",
     R"({"volutra": 1, "preset": "phi", "points": "100000", "size": [900, 600],
         "view": "221.34807227463398,-28.254906535241815,1.369738228402731"})"},
    {"e\u00B7\u03B3 at its hottest",
     R"({"volutra": 1, "preset": "user", "s": "1.5690348530037421", "points": "455000",
         "size": [900, 600], "view": "2.429536028289739,0.13495878172117415,6.088131301713565",
         "style": {"colormap": "plasma"}})"},
    {"1/2 + \u03C0/10\u2076 at its hottest",
     R"({"volutra": 1, "preset": "user", "s": "0.5000031415926536", "points": "47900",
         "size": [900, 600],
         "view": "1.0074340527059975,-0.0011904612158613048,191.82378252455243",
         "style": {"colormap": "viridis"}})"},
};

} // namespace

namespace bookmarks {

// No exception is caught here: an entry of the table that does not parse would throw out of load()
// too, when nothing is kept yet.
std::vector<Bookmark> starting()
{
    std::vector<Bookmark> list;
    for (const StartingBookmark &bookmark : Starting)
        list.push_back(
            {QString::fromUtf8(bookmark.name),
             parseCurveFile(QByteArray(bookmark.curve), QString::fromUtf8(bookmark.name))});
    return list;
}

std::vector<Bookmark> load()
{
    // No value means that nothing was ever kept. A kept list that is empty has a value, so a user
    // who deleted every bookmark gets an empty list and not the starting ones.
    const std::optional<QList<settings::KeptBookmark>> kept = settings::bookmarks();
    if (!kept)
        return starting();
    std::vector<Bookmark> list;
    for (const settings::KeptBookmark &bookmark : *kept) {
        // The try stands inside the loop, so an unreadable bookmark costs itself alone and the
        // others keep their order.
        try {
            list.push_back({bookmark.name, parseCurveFile(bookmark.curve, bookmark.name)});
        } catch (const CurveFileError &) {
            // written by someone else: left out
        }
    }
    return list;
}

void save(const std::vector<Bookmark> &list)
{
    QList<settings::KeptBookmark> kept;
    for (const Bookmark &bookmark : list)
        kept.append({bookmark.name, curveFileBytes(bookmark.curve)});
    settings::setBookmarks(kept);
}

QString defaultName(const CurveFile &curve)
{
    // A preset's S is shown by its label, a user's S by its text: "0.5000031415926536" with
    // "47900" gives "S = 0.5000031415926536, 47900 points". curve.preset must be a valid index
    // into PresetTable.
    const QString s = curve.preset == curlicue::UserPresetIndex
                          ? QString::fromStdString(curve.s)
                          : QString::fromUtf8(curlicue::PresetTable[curve.preset].label).trimmed();
    // Both texts go in with one arg() call, so a % in the first is not taken for a place marker.
    return QStringLiteral("S = %1, %2 points").arg(s, QString::fromStdString(curve.points));
}

} // namespace bookmarks
