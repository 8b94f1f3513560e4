#include "window/picturecommands.h"

#include "core/output/outputfile.h"
#include "core/styledpicture.h"
#include "engine/stats/statsreport.h"
#include "platform/nativefilename.h"
#include "widgets/dialogs.h"
#include "widgets/picturefile.h"
#include "window/exportdialog.h"
#include "window/settings.h"
#include "window/sharedview.h"

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

namespace {
const QString Caption = QStringLiteral("Save Picture");
constexpr double AskAboveBytes = 1e9;
// The most an SVG drawing's line can take: a move and a line, each to two coordinates of up to
// 24 characters (a styled drawing's unrounded ones), and its share of the paths. A drawing of
// fewer lines than AskAboveBytes / MostBytesALine is written without asking; of more, its
// bytes are counted first, by writing it nowhere, and the user is asked above AskAboveBytes.
constexpr double MostBytesALine = 110;
} // namespace

PictureCommands::PictureCommands(QWidget *window, const curlicue::NumberFormat &format)
    : QObject(window), window_(window), format_(format)
{
    connect(&svg_, &BackgroundRender::finished, this, &PictureCommands::drawingSaved);
}

void PictureCommands::saveAs(const QImage &picture,
                             std::shared_ptr<const style::StyledRaster> styled,
                             const explorer::Picture &shown, QSize size)
{
    QStringList others;
    for (const QString &suffix : pictureSuffixes().mid(2))
        others.append(QStringLiteral("*.") + suffix);
    const QString fileName = chooseSaveFile(
        window_, {Caption, QDir(saveFolder()).filePath(QStringLiteral("curlicue.png")),
                  QStringLiteral("PNG pictures (*.png);;SVG drawings (*.svg);;Other pictures (%1)")
                      .arg(others.join(u' '))});
    if (fileName.isEmpty())
        return;
    if (namesVectorDrawing(fileName))
        return saveDrawing(shown, size, fileName);
    try {
        if (styled && namesPng(fileName))
            saveStyledPicture(*styled, fileName);
        else
            savePicture(picture, fileName);
    } catch (const SaveError &error) {
        showMessage(window_, {Caption, QString::fromStdString(error.what()), MessageIcon::Error,
                              MessageButtons::Ok});
        return;
    }
    rememberSaveFolder(fileName);
}

// The curve's lines, as volutra-render writes them for the same curve and mapping, written on a
// worker: a drawing of many lines takes long and much room, which the user is told of first.
void PictureCommands::saveDrawing(const explorer::Picture &shown, QSize size,
                                  const QString &fileName)
{
    if (busy())
        return;
    if (shown.style.density) {
        showMessage(window_,
                    {Caption,
                     QStringLiteral("Density shading is drawn pixel by pixel, which an SVG "
                                    "drawing cannot hold: save the picture as PNG."),
                     MessageIcon::Error, MessageButtons::Ok});
        return;
    }
    RenderOptions options = optionsFor(shown, size, fileName);
    options.mapping = shown.mapping;
    options.outputKind = OutputKind::Svg;
    savingTo_ = fileName;
    if (double(std::max(shown.N, 0)) * MostBytesALine > AskAboveBytes) {
        // Counted first: what lies outside the picture is written too, in longer numbers.
        toSave_ = options;
        options.countOutput = true;
        startWriting(options, QStringLiteral("Measuring the drawing\u2026"));
    } else {
        startWriting(options,
                     QStringLiteral("Saving %1\u2026").arg(QFileInfo(fileName).fileName()));
    }
}

// What a save on the worker writes: the curve shown, in its style, at the size, to the file,
// which the worker is to fail on at once where nobody reads it (a FIFO); the place is the
// caller's to set.
RenderOptions PictureCommands::optionsFor(const explorer::Picture &shown, QSize size,
                                          const QString &fileName) const
{
    RenderOptions options;
    options.s = curlicue::WithDecimalSeparator(roundTripText(shown.S), format_);
    options.points = std::to_string(shown.N);
    options.width = size.width();
    options.height = size.height();
    options.style = shown.style;
    options.output = nativeFileName(fileName);
    options.failWithoutReader = true;
    return options;
}

// Told in a box while a save runs: one at a time.
bool PictureCommands::busy()
{
    if (!svg_.running())
        return false;
    showMessage(window_,
                {Caption, QStringLiteral("A drawing is being saved; wait for it, or cancel it."),
                 MessageIcon::Error, MessageButtons::Ok});
    return true;
}

void PictureCommands::exportPicture(const explorer::Picture &shown, QSize size)
{
    if (busy())
        return;
    auto *dialog = new ExportDialog(size, window_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, shown, size] { exportAt(shown, size, dialog->chosenSize()); });
    dialog->open();
}

void PictureCommands::exportAt(const explorer::Picture &shown, QSize size, QSize to)
{
    const QString fileName =
        chooseSaveFile(window_, {QStringLiteral("Export Picture"),
                                 QDir(saveFolder()).filePath(QStringLiteral("curlicue.png")),
                                 QStringLiteral("PNG pictures (*.png);;SVG drawings (*.svg)")});
    if (fileName.isEmpty() || busy())
        return;
    const curlicue::CurveView view = viewOf(shown, size);
    RenderOptions options = optionsFor(shown, to, fileName);
    options.view = curlicue::CurveView{view.x, view.y, view.scale * ExportScaleFactor(size, to)};
    options.outputKind = namesVectorDrawing(fileName) ? OutputKind::Svg : OutputKind::Png;
    savingTo_ = fileName;
    startWriting(options, QStringLiteral("Exporting %1\u2026").arg(QFileInfo(fileName).fileName()));
}

void PictureCommands::startWriting(const RenderOptions &options, const QString &text)
{
    svg_.start(options, format_);
    counting_ = options.countOutput;
    emit savingChanged(true);
    progress_ = new QProgressDialog(text, QStringLiteral("Cancel"), 0, 100, window_);
    progress_->setObjectName(QStringLiteral("fSaving"));
    progress_->setWindowTitle(Caption);
    progress_->setWindowModality(Qt::NonModal);
    progress_->setMinimumDuration(500);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    connect(progress_, &QProgressDialog::canceled, &svg_, &BackgroundRender::cancel);
    // The timer goes with its dialog, which outlives the save by a turn of the event loop.
    auto *ticking = new QTimer(progress_);
    connect(ticking, &QTimer::timeout, progress_, [this, dialog = progress_] {
        dialog->setValue(int(svg_.progress().fraction() * 100));
    });
    ticking->start(100);
}

void PictureCommands::drawingSaved(BackgroundRender::End end, const QString &error)
{
    emit savingChanged(false);
    if (progress_)
        progress_->deleteLater();
    progress_ = nullptr;
    if (std::exchange(counting_, false) && end == BackgroundRender::End::Done) {
        const double bytes = double(svg_.bytesWritten());
        if (bytes > AskAboveBytes
            && showMessage(window_, {Caption,
                                     QStringLiteral("The drawing's %1 lines will take %2 GB. "
                                                    "Save it?")
                                         .arg(QString::fromStdString(toSave_.points))
                                         .arg(bytes / 1e9, 0, 'f', 2),
                                     MessageIcon::Question, MessageButtons::YesNo})
                   != MessageAnswer::Yes)
            return;
        return startWriting(toSave_,
                            QStringLiteral("Saving %1\u2026").arg(QFileInfo(savingTo_).fileName()));
    }
    if (end == BackgroundRender::End::Failed)
        showMessage(window_,
                    {Caption,
                     QStringLiteral("Unable to save picture \"%1\": %2").arg(savingTo_, error),
                     MessageIcon::Error, MessageButtons::Ok});
    else if (end == BackgroundRender::End::Done)
        rememberSaveFolder(savingTo_);
}

void saveStyledPicture(const style::StyledRaster &picture, const QString &fileName)
{
    try {
        // Written as every output is, and as volutra-render writes the same picture.
        output::OutputFile file(nativeFileName(fileName),
                                output::OutputFile::SpecialFiles::DontWait);
        writeStyledPng(picture, file);
        file.publish();
    } catch (const output::OutputError &error) {
        throw SaveError(QStringLiteral("Unable to save picture \"%1\": %2")
                            .arg(fileName, QString::fromLocal8Bit(error.reason()))
                            .toStdString());
    }
}

void copyPicture(const QImage &picture)
{
    QImage pixels = picture.copy();
    pixels.setDevicePixelRatio(1);
    QGuiApplication::clipboard()->setImage(pixels);
}

QString saveFolder()
{
    // The folder last saved to, then the user's pictures, then home: never the working folder,
    // which for an installed program is no place of the user's.
    const QString last = settings::lastSaveFolder();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void rememberSaveFolder(const QString &fileName)
{
    settings::setLastSaveFolder(QFileInfo(fileName).absolutePath());
}
