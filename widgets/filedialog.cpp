#include "widgets/filedialog.h"

#include <QMimeDatabase>

NameOnlyIconProvider::NameOnlyIconProvider()
{
    setOptions(DontUseCustomDirectoryIcons);
}

QIcon NameOnlyIconProvider::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    const QString themeName =
        QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension).iconName();
    const QIcon themed = QIcon::fromTheme(themeName);
    return themed.isNull() ? icon(File) : themed;
}

QString NameOnlyIconProvider::type(const QFileInfo &info) const
{
    if (info.isRoot())
        return QStringLiteral("Drive");
    if (info.isDir())
        return QStringLiteral("Folder");
    if (!info.isFile() && info.exists())
        return QStringLiteral("Special file"); // a FIFO, a device or a socket
    const QMimeType mime =
        QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}

std::unique_ptr<QFileDialog> createSaveDialog(QWidget *parent, const SaveRequest &request)
{
    auto dialog = std::make_unique<QFileDialog>(parent, request.caption, QString(), request.filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setOption(QFileDialog::DontUseCustomDirectoryIcons);
    // Dialogs do not own their icon provider, and Qt may still ask it from the folder
    // reader's thread while a dialog goes away: one provider lives for the whole run.
    static NameOnlyIconProvider provider;
    dialog->setIconProvider(&provider);
    // No default suffix here: the dialog would add it even to a name that exists as typed (a
    // device); chooseSaveFile adds it where the name has none and names no existing file.
    dialog->selectFile(request.defaultName);
    return dialog;
}
