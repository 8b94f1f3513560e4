// The picture on screen kept: File > Save Picture writes it as the chosen name's suffix says
// (PNG, any picture format Qt writes, or the lines as SVG), Edit > Copy Picture puts it on the
// clipboard. Save dialogs start in the folder last saved to.
#pragma once

#include "explorerstate.h"

#include <QImage>
#include <QSize>
#include <QString>

class QWidget;

// Asks for a file name and saves; a failure is shown in a "Save Picture" box over window.
void savePictureAs(QWidget *window, const QImage &picture, const explorer::Picture &shown,
                   QSize size);
void copyPicture(const QImage &picture);

// Where save dialogs start: the folder last saved to, else the user's pictures, else home.
QString saveFolder();
// Remembers the folder of a file just saved, for the next dialog, in this run or the next.
void rememberSaveFolder(const QString &fileName);
