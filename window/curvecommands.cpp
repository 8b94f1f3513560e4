/*
 * Opens, checks and saves curve files, and keeps the recent list in the settings and its menu in
 * step. Opening reads the file before anything changes, then remembers it, emits fileNamed and
 * hands the curve to apply_. Saving takes the curve from current_, tests it as a drawing request,
 * asks for a name and writes the file before remembering it. A file that cannot be read or written
 * is reported in a message box and does not enter the recent list.
 */
#include "window/curvecommands.h"

#include "core/output/outputfile.h"
#include "engine/presets.h"
#include "engine/textdrawview.h"
#include "platform/nativefilename.h"
#include "widgets/dialogs.h"
#include "window/picturecommands.h"
#include "window/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {
constexpr int MostRecent = 8;

} // namespace

QString drawingProblem(const CurveFile &curve)
{
    curlicue::TextDrawView fields;
    fields.preset = curve.preset;
    // Only the user preset takes S from the curve's own text; for another preset curve.s is
    // ignored and the table's value is formatted instead.
    fields.s = curve.preset == curlicue::UserPresetIndex
                   ? curve.s
                   : curlicue::FormatPresetValue(*curlicue::PresetTable[curve.preset].value,
                                                 CurveFileNumbers);
    fields.points = curve.points;
    fields.length = curve.length;
    try {
        // The request itself is not needed, only its complaints, which come in two ways: a number
        // that does not convert throws, other errors collect in inputErrors, of which the first is
        // reported.
        curlicue::ReadDrawRequest(fields, CurveFileNumbers);
    } catch (const curlicue::ConversionError &error) {
        return QString::fromUtf8(error.what());
    }
    return fields.inputErrors.empty() ? QString()
                                      : QString::fromStdString(fields.inputErrors.front());
}

CurveCommands::CurveCommands(QWidget *window, QMenu *recent, std::function<CurveFile()> current,
                             std::function<void(const CurveFile &)> apply)
    : QObject(window), window_(window), recent_(recent), current_(std::move(current)),
      apply_(std::move(apply))
{
    showRecent();
}

void CurveCommands::open()
{
    const QString fileName = askOpenFileName(window_, {QStringLiteral("Open Curve"),
                                                       QDir(saveFolder()).filePath(QString()),
                                                       CurveFileFilter, QString()});
    if (!fileName.isEmpty())
        openFile(fileName);
}

bool CurveCommands::openFile(const QString &fileName)
{
    const std::optional<CurveFile> curve =
        readCurveFileShowing(window_, QStringLiteral("Open Curve"), fileName);
    // The reason has been shown already, so the caller only learns that the window, the recent
    // list and the file name stay as they were.
    if (!curve)
        return false;
    remember(fileName);
    emit fileNamed(fileName);
    apply_(*curve);
    return true;
}

bool keepable(QWidget *parent, const QString &caption, const CurveFile &curve)
{
    const QString problem = drawingProblem(curve);
    if (!problem.isEmpty())
        showMessage(parent,
                    {caption,
                     QStringLiteral("The fields do not give a curve to keep: %1").arg(problem),
                     MessageIcon::Error, MessageButtons::Ok});
    return problem.isEmpty();
}

std::optional<CurveFile> readCurveFileShowing(QWidget *parent, const QString &caption,
                                              const QString &fileName)
{
    try {
        return readCurveFile(fileName);
    } catch (const CurveFileError &error) {
        showMessage(parent, {caption, QString::fromStdString(error.what()), MessageIcon::Error,
                             MessageButtons::Ok});
        return std::nullopt;
    }
}

bool writeCurveFile(QWidget *parent, const QString &caption, const QString &fileName,
                    const CurveFile &curve)
{
    try {
        // Written as every output is: a full disk leaves an existing file as it was.
        output::OutputFile file(nativeFileName(fileName),
                                output::OutputFile::SpecialFiles::DontWait);
        file.write(curveFileBytes(curve).toStdString());
        // Reached only if the write succeeded; an OutputError from either step ends in the message
        // below, with the save folder unchanged.
        file.publish();
    } catch (const output::OutputError &error) {
        showMessage(parent, {caption,
                             QStringLiteral("Unable to save curve \"%1\": %2")
                                 .arg(fileName, QString::fromLocal8Bit(error.reason())),
                             MessageIcon::Error, MessageButtons::Ok});
        return false;
    }
    rememberSaveFolder(fileName);
    return true;
}

void CurveCommands::save()
{
    const CurveFile curve = current_();
    // Tested before the dialog opens, so that nobody chooses a name for a curve that will not be
    // saved.
    if (!keepable(window_, QStringLiteral("Save Curve"), curve))
        return;
    const QString fileName =
        chooseSaveFile(window_, {QStringLiteral("Save Curve"),
                                 QDir(saveFolder()).filePath(QStringLiteral("curlicue.volutra")),
                                 CurveFileFilter, QStringLiteral("volutra")});
    // An empty name means that no file was chosen: the command ends without a message.
    if (fileName.isEmpty())
        return;
    if (!writeCurveFile(window_, QStringLiteral("Save Curve"), fileName, curve))
        return;
    remember(fileName);
    emit fileNamed(fileName);
}

void CurveCommands::remember(const QString &fileName)
{
    QStringList recent = settings::recentCurves();
    // The absolute path makes a file opened by a relative name match the entry it already has.
    const QString path = QFileInfo(fileName).absoluteFilePath();
    // Removing before prepending moves a known file to the front: a, b, c becomes c, a, b when c
    // is opened. A ninth file pushes out the oldest, as eight are kept.
    recent.removeAll(path);
    recent.prepend(path);
    settings::setRecentCurves(recent.mid(0, MostRecent));
    showRecent();
}

void CurveCommands::showRecent()
{
    // Rebuilt from the settings each time; clearing also deletes the actions the menu owns, and
    // their connections with them.
    recent_->clear();
    const QStringList recent = settings::recentCurves();
    for (const QString &path : recent) {
        QAction *action = recent_->addAction(QDir::toNativeSeparators(path));
        // The path is captured by value, as the list it comes from is gone when the action is
        // triggered.
        connect(action, &QAction::triggered, this, [this, path] { openFile(path); });
    }
    if (!recent.isEmpty()) {
        recent_->addSeparator();
        QAction *clear = recent_->addAction(QStringLiteral("Clear Menu"));
        clear->setObjectName(QStringLiteral("mFileOpenRecentClear"));
        connect(clear, &QAction::triggered, this, [this] {
            settings::setRecentCurves({});
            // Once the action that asked has returned: the list deletes its actions.
            QMetaObject::invokeMethod(this, &CurveCommands::showRecent, Qt::QueuedConnection);
        });
    }
    recent_->setEnabled(!recent.isEmpty());
}
