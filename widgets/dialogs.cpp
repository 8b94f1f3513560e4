#include "dialogs.h"

#include "filedialog.h"
#include "messagebox.h"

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

Dialogs &Dialogs::current()
{
    return installed ? *installed : realDialogs;
}

void Dialogs::install(Dialogs *dialogs)
{
    installed = dialogs;
}
