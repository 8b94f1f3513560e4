#include "widgets/dialogs.h"

#include "widgets/filedialog.h"
#include "widgets/messagebox.h"

#include <QDir>
#include <QFileInfo>

namespace {
Dialogs realDialogs;
Dialogs *installed = nullptr;
} // namespace

MessageAnswer Dialogs::showMessage(QWidget *parent, const Message &message)
{
    return execMessageBox(parent, message);
}

QString Dialogs::askSaveFileName(QWidget *parent, const SaveRequest &request)
{
    const auto dialog = createSaveDialog(parent, request);
    return dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()
               ? dialog->selectedFiles().constFirst()
               : QString();
}

QString Dialogs::askOpenFileName(QWidget *parent, const SaveRequest &request)
{
    const auto dialog = createSaveDialog(parent, request);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()
               ? dialog->selectedFiles().constFirst()
               : QString();
}

Dialogs &Dialogs::current()
{
    return installed ? *installed : realDialogs;
}

void Dialogs::install(Dialogs *dialogs)
{
    installed = dialogs;
}

QString withDefaultSuffix(const QString &chosen, const QString &suffix)
{
    // An existing file, say a device or a FIFO, is taken as named.
    const QFileInfo file(chosen);
    return file.suffix().isEmpty() && !file.exists() ? chosen + u'.' + suffix : chosen;
}

QString chooseSaveFile(QWidget *parent, const SaveRequest &request)
{
    const QString chosen = askSaveFileName(parent, request);
    if (chosen.isEmpty())
        return {};
    const QString name = withDefaultSuffix(chosen, request.defaultSuffix);
    if (name != chosen && QFileInfo::exists(name)
        && showMessage(parent, {request.caption,
                                QStringLiteral("\"%1\" already exists. Do you want to replace it?")
                                    .arg(QDir::toNativeSeparators(name)),
                                MessageIcon::Question, MessageButtons::YesNo})
               != MessageAnswer::Yes)
        return {};
    return name;
}
