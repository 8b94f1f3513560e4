// Bookmarks: named places, each a curve file (S, points, view or origin, size, style), kept in the
// settings in the user's order. A first run starts from a handful of remarkable curves.
#pragma once

#include "curvefile/curvefile.h"

#include <QString>

#include <vector>

struct Bookmark {
    QString name;
    CurveFile curve;
};

namespace bookmarks {

// The bookmarks kept; the starting ones before any were. One that cannot be read is left out.
std::vector<Bookmark> load();
void save(const std::vector<Bookmark> &list);
// The remarkable curves a first run starts with.
std::vector<Bookmark> starting();
// The name a new bookmark gets: its S and its points, as the fields say them.
QString defaultName(const CurveFile &curve);

} // namespace bookmarks
