#include "filedialog.h"

#include <QFileDialog>

namespace {
SaveFileHook saveFileHook;
} // namespace

void setSaveFileHook(SaveFileHook newHook)
{
    saveFileHook = std::move(newHook);
}

QString askSaveFileName(QWidget *parent, const QString &caption, const QString &defaultName,
                        const QString &filter)
{
    if (saveFileHook)
        return saveFileHook(defaultName);
    return QFileDialog::getSaveFileName(parent, caption, defaultName, filter);
}
