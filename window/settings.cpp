#include "window/settings.h"

#include <QSettings>

namespace settings {

namespace {
const QString RecentKey = QStringLiteral("recentCurves");
const QString SaveFolderKey = QStringLiteral("saveFolder");
const QString PlacesKey = QStringLiteral("toolWindows/");
const QString StyleGroup = QStringLiteral("style"); // its keys are the options' names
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
        return style::Style{}; // written by someone else: the plain picture
    }
    return remembered;
}

void setStyle(const style::Style &style)
{
    QSettings settings;
    settings.remove(StyleGroup);
    settings.beginGroup(StyleGroup);
    for (const auto &[option, value] : style::StyleOptions(style))
        settings.setValue(QString::fromStdString(option.substr(2)), QString::fromStdString(value));
}

} // namespace settings
