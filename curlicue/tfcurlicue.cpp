#include "tfcurlicue.h"

#include "designscale.h"
#include "dialogs.h"
#include "handlerguard.h"
#include "picturefile.h"
#include "ui_tfcurlicue.h"
#include "version.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>

using namespace curlicue;

namespace {
constexpr int ItemHeight = 25;   // design pixels
constexpr int ClientMargin = 10; // design pixels
const QString SaveFolderKey = QStringLiteral("saveFolder");

QString aboutText()
{
    return QStringLiteral("Fractals:\r\n"
                          "Curlicue curves, drawn by Volutra.\r\n\r\n"
                          "Version " VOLUTRA_VERSION ", built with Qt " QT_VERSION_STR ".");
}
} // namespace

TfCurlicue::TfCurlicue(const NumberFormat &format, QWidget *parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::TfCurlicue>()), format_(format)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    for (const Preset &preset : PresetTable) {
        ui->cobS->addItem(QString::fromUtf8(preset.label));
        ui->cobS->setItemData(ui->cobS->count() - 1, QSize(0, designToLogical(ItemHeight)),
                             Qt::SizeHintRole);
    }

    scaleFormToScreen(this, ui->centralwidget);
    // A system font wider than the design's would cut the S field's longest texts.
    QStringList presetTexts;
    for (int index = 0; index < UserPresetIndex; ++index)
        presetTexts.append(
            QString::fromStdString(FormatPresetValue(*PresetTable[index].value, format_)));
    fitLineEditToTexts(ui->edS, presetTexts);
    // The counts' fields show every count they accept whole; where the font is too wide for
    // the right column, the window grows with them below.
    for (QLineEdit *field : {ui->edPoints, ui->edLength})
        fitLineEditToTexts(field, {QStringLiteral("-2147483648"), QStringLiteral("$7FFFFFFF")});
    // A system font wider than the design's widens the labels; the client area then grows so
    // that they keep the designed margin to the window's edge.
    const int clientWidth =
        std::max(designToLogical(1065),
                 ui->centralwidget->childrenRect().right() + 1 + designToLogical(ClientMargin));
    resize(clientWidth, designToLogical(721) + ui->mMenu->sizeHint().height());
    moveToScreenPixels(this, {128, 57});
    // Draw comes first in the tab order and has the focus at start: Enter or Space draws.
    ui->btDraw->setFocus();

    connect(ui->cobS, &QComboBox::currentIndexChanged, this, guarded(this, &TfCurlicue::cobSChange));
    connect(ui->btDraw, &QPushButton::clicked, this, guarded(this, &TfCurlicue::btDrawClick));
    // Return and Enter draw, as they would with a dialog's default button: on Draw itself and
    // in the fields one types into.
    ui->btDraw->installEventFilter(this);
    for (QLineEdit *field : {ui->edS, ui->edPoints, ui->edLength})
        connect(field, &QLineEdit::returnPressed, this, [this, field] {
            if (!field->isReadOnly())
                ui->btDraw->click();
        });
    connect(ui->btUp, &QPushButton::clicked, this, guarded(this, &TfCurlicue::btUpClick));
    connect(ui->btDown, &QPushButton::clicked, this, guarded(this, &TfCurlicue::btDownClick));
    connect(ui->btLeft, &QPushButton::clicked, this, guarded(this, &TfCurlicue::btLeftClick));
    connect(ui->btRight, &QPushButton::clicked, this, guarded(this, &TfCurlicue::btRightClick));
    connect(ui->mFileSavePicture, &QAction::triggered, this,
            guarded(this, &TfCurlicue::mFileSavePictureClick));
    connect(ui->mFileExit, &QAction::triggered, this, guarded(this, &TfCurlicue::mFileExitClick));
    connect(ui->mHelpHelp, &QAction::triggered, this, guarded(this, &TfCurlicue::mHelpHelpClick));
    connect(ui->mHelpAbout, &QAction::triggered, this, guarded(this, &TfCurlicue::mHelpAboutClick));
}

TfCurlicue::~TfCurlicue() = default;

bool TfCurlicue::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->btDraw && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && !key->isAutoRepeat()) {
            ui->btDraw->click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

std::string TfCurlicue::SText() const
{
    return ui->edS->text().toStdString();
}

std::string TfCurlicue::PointsText() const
{
    return ui->edPoints->text().toStdString();
}

std::string TfCurlicue::LengthText() const
{
    return ui->edLength->text().toStdString();
}

int TfCurlicue::PresetIndex() const
{
    return ui->cobS->currentIndex();
}

void TfCurlicue::ShowInputError(const std::string &text)
{
    showMessage(this, {QStringLiteral("Input error"), QString::fromStdString(text),
                       MessageIcon::Error, MessageButtons::Ok});
}

void TfCurlicue::EnablePositionButtons()
{
    for (QPushButton *button : {ui->btUp, ui->btDown, ui->btLeft, ui->btRight})
        button->setEnabled(true);
    // Only a completed drawing enables the buttons, and from then on there is a picture to
    // keep.
    ui->mFileSavePicture->setEnabled(true);
}

void TfCurlicue::FormCreate()
{
    drawingArea_.CreateDrawingArea(ui->imDraw, bmDraw);
    ui->edS->setText(QString::fromStdString(FormatPresetValue(*PresetTable[0].value, format_)));
    placement_.bResetOrigin = true;
}

void TfCurlicue::cobSChange(int index)
{
    if (index == UserPresetIndex) {
        ui->edS->setReadOnly(false);
        ui->edS->setFocusPolicy(Qt::StrongFocus);
        ui->edS->setFocus();
        return;
    }
    if (index < 0 || index >= PresetCount)
        return;
    ui->edS->setText(QString::fromStdString(FormatPresetValue(*PresetTable[index].value, format_)));
    ui->edS->setReadOnly(true);
    ui->edS->setFocusPolicy(Qt::ClickFocus);
}

void TfCurlicue::btDrawClick()
{
    const auto finish = qScopeGuard([this] { drawingArea_.finishDrawing(); });
    try {
        RunDrawCommand(*this, drawingArea_, format_);
    } catch (const DrawingStopped &) {
        // Stopped by the user: what is drawn stays, and the origin and the buttons are as a
        // failed drawing leaves them.
    }
}

void TfCurlicue::btUpClick()
{
    placement_.NudgeUp();
    ui->btDraw->click();
}

void TfCurlicue::btDownClick()
{
    placement_.NudgeDown();
    ui->btDraw->click();
}

void TfCurlicue::btLeftClick()
{
    placement_.NudgeLeft();
    ui->btDraw->click();
}

void TfCurlicue::btRightClick()
{
    placement_.NudgeRight();
    ui->btDraw->click();
}

void TfCurlicue::mFileSavePictureClick()
{
    QStringList others;
    for (const QString &suffix : pictureSuffixes().mid(1))
        others.append(QStringLiteral("*.") + suffix);
    const QString chosen = askSaveFileName(
        this, {QStringLiteral("Save Picture"),
               QDir(saveFolder()).filePath(QStringLiteral("curlicue.png")),
               QStringLiteral("PNG pictures (*.png);;Other pictures (%1)").arg(others.join(u' '))});
    if (chosen.isEmpty())
        return;
    const QString fileName = pictureFileName(chosen);
    try {
        savePicture(ui->imDraw->picture(), fileName);
    } catch (const SaveError &error) {
        showMessage(this, {QStringLiteral("Save Picture"), QString::fromStdString(error.what()),
                           MessageIcon::Error, MessageButtons::Ok});
        return;
    }
    QSettings().setValue(SaveFolderKey, QFileInfo(fileName).absolutePath());
}

QString TfCurlicue::saveFolder()
{
    // The folder last saved to, then the user's pictures, then home: never the working folder,
    // which for an installed program is no place of the user's.
    const QString last = QSettings().value(SaveFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

void TfCurlicue::mFileExitClick()
{
    close();
}

void TfCurlicue::mHelpHelpClick()
{
    if (!fHelp_)
        return;
    if (fHelp_->isVisible()) {
        fHelp_->close();
    } else {
        fHelp_->show();
        fHelp_->raise();
        fHelp_->activateWindow();
    }
}

void TfCurlicue::mHelpAboutClick()
{
    showMessage(this, {QStringLiteral("About \"Volutra\""), aboutText(), MessageIcon::Information,
                       MessageButtons::Ok});
}
