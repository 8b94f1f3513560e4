#include "filedialog.h"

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
    // A name typed without a suffix gets one before the dialog asks about replacing a file.
    dialog->setDefaultSuffix(request.defaultSuffix);
    dialog->selectFile(request.defaultName);
    return dialog;
}
