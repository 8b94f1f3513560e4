/*
 * Keeps the window's remembered state in QSettings, opened afresh in each function, so nothing is
 * cached between calls and the application's names must be set before the first one. Simple values
 * have a key each, while the style is a group and the bookmarks an array. Those two are cleared
 * before they are rewritten, so that nothing of an earlier value is read back with the new one.
 */
#include "window/settings.h"

#include <QSettings>

namespace settings {

namespace {
const QString RecentKey = QStringLiteral("recentCurves");
const QString SaveFolderKey = QStringLiteral("saveFolder");
const QString PlacesKey = QStringLiteral("toolWindows/");
const QString StyleGroup = QStringLiteral("style"); // its keys are the options' names
const QString BookmarksKey = QStringLiteral("bookmarks");
} // namespace

QStringList recentCurves()
{
    return QSettings().value(RecentKey).toStringList();
}

void setRecentCurves(const QStringList &paths)
{
    if (paths.isEmpty())
        QSettings().remove(RecentKey);
    else
        QSettings().setValue(RecentKey, paths);
}

QString lastSaveFolder()
{
    return QSettings().value(SaveFolderKey).toString();
}

void setLastSaveFolder(const QString &folder)
{
    QSettings().setValue(SaveFolderKey, folder);
}

std::optional<QPoint> toolPlace(const QString &tool)
{
    const QSettings settings;
    // Checked first, since a missing value would convert to the point 0,0, which is also a real
    // place.
    if (!settings.contains(PlacesKey + tool))
        return std::nullopt;
    return settings.value(PlacesKey + tool).toPoint();
}

void setToolPlace(const QString &tool, QPoint place)
{
    QSettings().setValue(PlacesKey + tool, place);
}

style::Style style()
{
    QSettings settings;
    settings.beginGroup(StyleGroup);
    style::Style remembered;
    try {
        // In the options' order, so that the cycles follow the colormap.
        for (const char *key : style::StyleOptionNames) {
            const QString text = settings.value(QString::fromLatin1(key)).toString();
            if (!text.isEmpty())
                style::SetStyleOption(remembered, "--" + std::string(key), text.toStdString());
        }
    } catch (const style::StyleError &) {
        // One bad option also discards those already set, so a half-read style is never returned.
        return style::Style{}; // written by someone else: the plain picture
    }
    return remembered;
}

void setStyle(const style::Style &style)
{
    QSettings settings;
    // Removed before the group is opened, because keys are then relative to it. Without this,
    // options the new style does not list would survive from the last one.
    settings.remove(StyleGroup);
    settings.beginGroup(StyleGroup);
    // The leading "--" is cut from the key here and put back by style() when it reads.
    for (const auto &[option, value] : style::StyleOptions(style))
        settings.setValue(QString::fromStdString(option.substr(2)), QString::fromStdString(value));
}

std::optional<QList<KeptBookmark>> bookmarks()
{
    QSettings settings;
    if (!settings.contains(BookmarksKey + QStringLiteral("/size")))
        return std::nullopt;
    QList<KeptBookmark> kept;
    const int count = settings.beginReadArray(BookmarksKey);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        kept.append({settings.value(QStringLiteral("name")).toString(),
                     settings.value(QStringLiteral("curve")).toString().toUtf8()});
    }
    settings.endArray();
    return kept;
}

void setBookmarks(const QList<KeptBookmark> &bookmarks)
{
    QSettings settings;
    // Without this, saving three bookmarks over five would leave the entries of the last two in
    // the store.
    settings.remove(BookmarksKey);
    settings.beginWriteArray(BookmarksKey, int(bookmarks.size()));
    for (int i = 0; i < bookmarks.size(); ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("name"), bookmarks[i].name);
        settings.setValue(QStringLiteral("curve"), QString::fromUtf8(bookmarks[i].curve));
    }
    settings.endArray();
    if (bookmarks.isEmpty()) // none left, which is not none kept yet
        settings.setValue(BookmarksKey + QStringLiteral("/size"), 0);
}

} // namespace settings
