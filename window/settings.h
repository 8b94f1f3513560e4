// The window's settings, every key in one place: the recent curve files, the folder last saved
// to, where each tool window was put, the style and the bookmarks. Each is read and written here
// only.
#pragma once

#include "core/style/style.h"

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace settings {

// Absolute paths, the latest first.
QStringList recentCurves();
void setRecentCurves(const QStringList &paths);

// Empty when nothing was saved yet.
QString lastSaveFolder();
void setLastSaveFolder(const QString &folder);

// A tool window (by its object name) where the user last put it.
std::optional<QPoint> toolPlace(const QString &tool);
void setToolPlace(const QString &tool, QPoint place);

// The style of the last run; the default where none is kept, or one cannot be read.
style::Style style();
void setStyle(const style::Style &style);

// The bookmarks, each a name and a curve file's bytes, in the user's order; none before any
// were kept (an empty list once all were deleted).
struct KeptBookmark {
    QString name;
    QByteArray curve;
};
std::optional<QList<KeptBookmark>> bookmarks();
void setBookmarks(const QList<KeptBookmark> &bookmarks);

} // namespace settings
