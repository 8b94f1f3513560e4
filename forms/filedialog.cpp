#include "filedialog.h"

#include <QFileDialog>

namespace {
SaveFileHook &hook()
{
    static SaveFileHook instance;
    return instance;
}
} // namespace

void setSaveFileHook(SaveFileHook newHook)
{
    hook() = std::move(newHook);
}

QString askSaveFileName(QWidget *parent, const QString &caption, const QString &defaultName,
                        const QString &filter)
{
    if (hook())
        return hook()(defaultName);
    return QFileDialog::getSaveFileName(parent, caption, defaultName, filter);
}
