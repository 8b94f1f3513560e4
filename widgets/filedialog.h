// The real save dialog behind Dialogs::askSaveFileName. Qt's own file dialog guesses a listed
// file's type from its first bytes, on the window's thread; a file that blocks on read (a
// kernel log, a device) would freeze the window. This dialog knows files by name and kind only.
#pragma once

#include "widgets/dialogs.h"

#include <QFileDialog>
#include <QFileIconProvider>

#include <memory>

// Icons and type names from a file's name and kind (folder, file, link, device); it never
// opens a file.
class NameOnlyIconProvider : public QFileIconProvider {
public:
    NameOnlyIconProvider();
    QIcon icon(const QFileInfo &info) const override;
    QString type(const QFileInfo &info) const override;
    using QFileIconProvider::icon;
};

// The save dialog for the request, not yet shown: accept mode Save, the default name
// selected, and a NameOnlyIconProvider.
std::unique_ptr<QFileDialog> createSaveDialog(QWidget *parent, const SaveRequest &request);
