// The picture on screen kept: File > Save Picture writes it as the chosen name's suffix says
// (PNG or any picture format Qt writes, at once; or the curve's lines as SVG, on a worker, with
// a progress window that cancels it), Edit > Copy Picture puts it on the clipboard. Save
// dialogs start in the folder last saved to.
#pragma once

#include "core/style/styledraster.h"
#include "window/backgroundrender.h"
#include "window/explorerstate.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <memory>

class QProgressDialog;
class QWidget;

class PictureCommands : public QObject {
    Q_OBJECT
public:
    PictureCommands(QWidget *window, const curlicue::NumberFormat &format);

    // Asks for a file name and saves; a failure is shown in a "Save Picture" box.
    // styled: the raster of a styled picture, which its PNG is written from.
    void saveAs(const QImage &picture, std::shared_ptr<const style::StyledRaster> styled,
                const explorer::Picture &shown, QSize size);
    // File > Export Picture: asks for a size and a file name, and writes, on a worker, what
    // volutra-render writes for that size and the view on screen, kept about its centre.
    void exportPicture(const explorer::Picture &shown, QSize size);
    // Whether an SVG drawing or an export is being written.
    bool saving() const { return svg_.running(); }

signals:
    void savingChanged(bool saving);

private:
    void saveDrawing(const explorer::Picture &shown, QSize size, const QString &fileName);
    void exportAt(const explorer::Picture &shown, QSize size, QSize to);
    bool busy();
    RenderOptions optionsFor(const explorer::Picture &shown, QSize size,
                             const QString &fileName) const;
    void startWriting(const RenderOptions &options, const QString &text);
    void drawingSaved(BackgroundRender::End end, const QString &error);

    QWidget *window_;
    curlicue::NumberFormat format_;
    BackgroundRender svg_;
    QProgressDialog *progress_ = nullptr;
    QString savingTo_;
    bool counting_ = false; // the run under way counts the drawing's bytes first
    RenderOptions toSave_;  // what is written once they are known
};

void copyPicture(const QImage &picture);

// A styled picture as PNG, from its raster: the bytes volutra-render writes for it. Throws
// SaveError.
void saveStyledPicture(const style::StyledRaster &picture, const QString &fileName);

// Where save dialogs start: the folder last saved to, else the user's pictures, else home.
QString saveFolder();
// Remembers the folder of a file just saved, for the next dialog, in this run or the next.
void rememberSaveFolder(const QString &fileName);
