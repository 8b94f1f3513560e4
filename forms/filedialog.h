// The save dialog goes through askSaveFileName, so that tests can choose the file instead of a
// person.
#pragma once

#include <QString>

#include <functional>

class QWidget;

// The chosen file name, or an empty text when the user cancels.
QString askSaveFileName(QWidget *parent, const QString &caption, const QString &defaultName,
                        const QString &filter);

// Replaces the dialog by a function of the default name (tests); an empty function restores it.
using SaveFileHook = std::function<QString(const QString &defaultName)>;
void setSaveFileHook(SaveFileHook hook);
