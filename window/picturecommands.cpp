#include "picturecommands.h"

#include "dialogs.h"
#include "picturefile.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>

namespace {
const QString SaveFolderKey = QStringLiteral("saveFolder");
} // namespace

void savePictureAs(QWidget *window, const QImage &picture, const explorer::Picture &shown,
                   QSize size)
{
    QStringList others;
    for (const QString &suffix : pictureSuffixes().mid(2))
        others.append(QStringLiteral("*.") + suffix);
    const QString chosen = askSaveFileName(
        window, {QStringLiteral("Save Picture"),
                 QDir(saveFolder()).filePath(QStringLiteral("curlicue.png")),
                 QStringLiteral("PNG pictures (*.png);;SVG drawings (*.svg);;Other pictures (%1)")
                     .arg(others.join(u' '))});
    if (chosen.isEmpty())
        return;
    const QString fileName = withDefaultSuffix(chosen, QStringLiteral("png"));
    try {
        if (namesVectorDrawing(fileName))
            saveCurveDrawing(shown.S, shown.N, shown.mapping, size.width(), size.height(),
                             fileName);
        else
            savePicture(picture, fileName);
    } catch (const SaveError &error) {
        showMessage(window, {QStringLiteral("Save Picture"), QString::fromStdString(error.what()),
                             MessageIcon::Error, MessageButtons::Ok});
        return;
    }
    rememberSaveFolder(fileName);
}

void copyPicture(const QImage &picture)
{
    QImage pixels = picture.copy();
    pixels.setDevicePixelRatio(1);
    QGuiApplication::clipboard()->setImage(pixels);
}

QString saveFolder()
{
    // The folder last saved to, then the user's pictures, then home: never the working folder,
    // which for an installed program is no place of the user's.
    const QString last = QSettings().value(SaveFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void rememberSaveFolder(const QString &fileName)
{
    QSettings().setValue(SaveFolderKey, QFileInfo(fileName).absolutePath());
}
