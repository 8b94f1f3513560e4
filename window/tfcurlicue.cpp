#include "tfcurlicue.h"

#include "animationwindow.h"
#include "areagestures.h"
#include "curvestream.h"
#include "designscale.h"
#include "dialogs.h"
#include "digitstep.h"
#include "errorreport.h"
#include "handlerguard.h"
#include "picturefile.h"
#include "statisticswindow.h"
#include "statsreport.h"
#include "ui_tfcurlicue.h"
#include "version.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

using namespace curlicue;

namespace {
constexpr int ItemHeight = 25;                  // design pixels
constexpr int ClientMargin = 10;                // design pixels
constexpr double ZoomStep = 1.4142135623730951; // sqrt 2, a notch of the wheel
const QString SaveFolderKey = QStringLiteral("saveFolder");
const QString IncompleteDrawing =
    QStringLiteral("The drawing on screen did not complete: it has no statistics.");

QString aboutText()
{
    return QStringLiteral("Fractals:\r\n"
                          "Curlicue curves, drawn by Volutra.\r\n\r\n"
                          "Version " VOLUTRA_VERSION ", built with Qt " QT_VERSION_STR ".");
}
QElapsedTimer startedClock()
{
    QElapsedTimer clock;
    clock.start();
    return clock;
}

} // namespace

// The drawing area while the statistics are shown: the pixel box of the lines drawn is kept,
// as volutra-render keeps it, and the curve's statistics are gathered on the way.
class TfCurlicue::MeasuredArea final : public DrawSurface {
public:
    explicit MeasuredArea(DrawingArea &area) : area_(area) {}
    std::int32_t Width() const override { return area_.Width(); }
    std::int32_t Height() const override { return area_.Height(); }
    void Prepare() override { area_.Prepare(); }
    void DrawLine(const PixelLine &line) override
    {
        ExtendByLine(pixels, line);
        area_.DrawSegment(line);
    }

    CurveStatistics statistics;
    BoundingBox<std::int32_t> pixels;

private:
    DrawingArea &area_;
};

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
    scaleLabel_ = new QLabel(this);
    statusBar()->addWidget(scaleLabel_);
    statusBar()->setSizeGripEnabled(false);
    resize(clientWidth, designToLogical(721) + ui->mMenu->sizeHint().height()
                            + statusBar()->sizeHint().height());
    moveToScreenPixels(this, {128, 57});
    // Draw comes first in the tab order and has the focus at start: Enter or Space draws.
    ui->btDraw->setFocus();

    connect(ui->cobS, &QComboBox::currentIndexChanged, this,
            guarded(this, &TfCurlicue::cobSChange));
    connect(ui->btDraw, &QPushButton::clicked, this, guarded(this, &TfCurlicue::btDrawClick));
    // Return and Enter draw, as they would with a dialog's default button: on Draw itself and
    // in the fields one types into.
    ui->btDraw->installEventFilter(this);
    ui->edS->installEventFilter(this);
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
    connect(ui->mEditCopyPicture, &QAction::triggered, this,
            guarded(this, &TfCurlicue::mEditCopyPictureClick));
    ui->mViewZoomIn->setShortcuts(QKeySequence::ZoomIn);
    ui->mViewZoomOut->setShortcuts(QKeySequence::ZoomOut);
    connect(ui->mViewFit, &QAction::triggered, this, guarded(this, &TfCurlicue::mViewFitClick));
    connect(ui->mViewZoomIn, &QAction::triggered, this,
            guarded(this, &TfCurlicue::mViewZoomInClick));
    connect(ui->mViewZoomOut, &QAction::triggered, this,
            guarded(this, &TfCurlicue::mViewZoomOutClick));
    connect(ui->mViewActualSize, &QAction::triggered, this,
            guarded(this, &TfCurlicue::mViewActualSizeClick));
    connect(ui->mViewStop, &QAction::triggered, this, guarded(this, &TfCurlicue::mViewStopClick));
    connect(ui->mViewAnimate, &QAction::triggered, this,
            guarded(this, &TfCurlicue::mViewAnimateClick));
    connect(ui->mCurveStatistics, &QAction::triggered, this,
            guarded(this, &TfCurlicue::mCurveStatisticsClick));
    connect(&drawingArea_.input(), &BusyInput::busyChanged, this, &TfCurlicue::setBusy);

    // The drawing area's gestures ask for drawings that wait for the one under way.
    auto *gestures = new AreaGestures(ui->imDraw);
    connect(gestures, &AreaGestures::zoomed, this, &TfCurlicue::zoomAbout);
    connect(gestures, &AreaGestures::fitAsked, this, [this] { ask(ViewRequest::fit()); });
    connect(gestures, &AreaGestures::dragStarted, this, [this] {
        dragNudges_ = aimsAtFields();
        dragFrom_ = aimedMapping();
        dragDone_ = {};
    });
    connect(gestures, &AreaGestures::dragged, this, [this](QPoint distance) {
        if (!shown_.exists)
            return;
        if (dragNudges_) {
            const QPoint step = distance - dragDone_;
            dragDone_ = distance;
            if (!step.isNull())
                ask(ViewRequest::nudge(step.x(), step.y()));
        } else {
            ask(ViewRequest::showing(MovedBy(dragFrom_, distance.x(), distance.y())));
        }
    });
    connect(gestures, &AreaGestures::movedBy, this, [this](QPoint step) {
        if (!shown_.exists)
            return;
        if (aimsAtFields())
            ask(ViewRequest::nudge(step.x(), step.y()));
        else
            ask(ViewRequest::showing(MovedBy(aimedMapping(), step.x(), step.y())));
    });
    showScale();
    connect(ui->mHelpHelp, &QAction::triggered, this, guarded(this, &TfCurlicue::mHelpHelpClick));
    connect(ui->mHelpAbout, &QAction::triggered, this, guarded(this, &TfCurlicue::mHelpAboutClick));
}

TfCurlicue::~TfCurlicue() = default;

bool TfCurlicue::eventFilter(QObject *watched, QEvent *event)
{
    // With USER, Page Up and Page Down, or Ctrl and the wheel, over the S field fine-tune S by
    // one unit of its last digit, and draw.
    if (watched == ui->edS && ui->cobS->currentIndex() == UserPresetIndex) {
        int direction = 0;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            direction = key == Qt::Key_PageUp ? 1 : key == Qt::Key_PageDown ? -1 : 0;
        } else if (event->type() == QEvent::Wheel) {
            const auto *wheel = static_cast<QWheelEvent *>(event);
            if (wheel->modifiers() & Qt::ControlModifier)
                direction = wheel->angleDelta().y() > 0 ? 1 : wheel->angleDelta().y() < 0 ? -1 : 0;
        }
        if (direction != 0) {
            if (const auto stepped =
                    StepLastDigit(ui->edS->text().toStdString(), direction, format_)) {
                ui->edS->setText(QString::fromStdString(*stepped));
                ui->btDraw->click();
            }
            return true;
        }
    }
    if (watched == ui->btDraw && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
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
    keepPicture();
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
    if (drawing_)
        return;     // a click that came through while a drawing runs waits for nothing
    asked_.reset(); // Draw draws what the fields say; gestures waiting are dropped
    draw(Drawing::Fields);
}

// One drawing of the fields' curve: the draw command's own, or a view of it with the mapping
// given, or with the fit of the curve, found first by a pass over it. The window is busy
// meanwhile, the curve is measured while the statistics are shown, and the picture is this
// drawing's from the moment it clears the area, however the drawing ends.
void TfCurlicue::draw(Drawing kind, const FitMapping &view)
{
    if (fAnimation_)
        fAnimation_->stop(); // its frames would replace the picture being drawn into
    const std::optional<DrawRequest> request = ReadDrawRequest(*this, format_);
    if (!request)
        return;
    drawing_ = true;
    std::optional<MeasuredArea> measured;
    if (measuring())
        measured.emplace(drawingArea_);
    bool viewShown = false, complete = false;
    const auto finish = qScopeGuard([&] {
        // The draw command clears the area and applies the origin first thing: once the area
        // is busy, the fields' mapping is known.
        if (kind == Drawing::Fields && drawingArea_.busy())
            shown_ = {true,
                      request->S,
                      request->N,
                      FitMapping{double(request->L), double(placement_.iOriginX),
                                 double(placement_.iOriginY)},
                      false,
                      complete};
        else if (viewShown)
            shown_.complete = complete;
        endDrawing();
    });
    const QElapsedTimer clock = startedClock();
    try {
        if (kind == Drawing::Fields) {
            if (measured)
                DrawCurve(*request, *this, *measured, Cores::Two, &measured->statistics);
            else
                DrawCurve(*request, *this, drawingArea_, Cores::Two);
        } else {
            FitMapping mapping = view;
            if (kind == Drawing::Fit) {
                drawingArea_.startBusy();
                BoundingBox<double> extent;
                PipelinedGenerator generator(request->S, request->N);
                ExtendByCurve(generator, extent, [this] { drawingArea_.CountSegment(); });
                mapping = FitMappingOf(extent, drawingArea_.Width(), drawingArea_.Height());
            }
            drawingArea_.Prepare();
            // Shown from now on, so that gestures during the drawing start from it.
            shown_ = {true, request->S, request->N, mapping, true, false};
            viewShown = true;
            if (measured)
                DrawSegments(request->S, request->N, mapping, *measured, Cores::Two,
                             &measured->statistics);
            else
                DrawSegments(request->S, request->N, mapping, drawingArea_, Cores::Two);
            keepPicture();
        }
    } catch (const DrawingStopped &) {
        // Stopped by the user: what is drawn stays, and the origin and the buttons are as a
        // failed drawing leaves them.
        return;
    }
    complete = true;
    drawingSeconds_ = clock.nsecsElapsed() / 1e9;
    if (measured)
        showStatistics(measured->statistics.result(), measured->pixels);
}

void TfCurlicue::endDrawing()
{
    drawingArea_.finishDrawing();
    drawing_ = false;
    showScale();
    if (measuring() && !shown_.complete)
        fStatistics_->setText(IncompleteDrawing);
    if (asked_ && !drawAskedScheduled_) {
        drawAskedScheduled_ = true;
        QTimer::singleShot(0, this, &TfCurlicue::drawAsked);
    }
}

void TfCurlicue::ask(const ViewRequest &request)
{
    asked_ = asked_ ? asked_->then(request) : request;
    if (!drawing_ && !drawAskedScheduled_) {
        drawAskedScheduled_ = true;
        QTimer::singleShot(0, this, &TfCurlicue::drawAsked);
    }
}

void TfCurlicue::drawAsked()
{
    drawAskedScheduled_ = false;
    if (drawing_ || !asked_)
        return; // the drawing under way asks again when it ends
    const ViewRequest request = *asked_;
    asked_.reset();
    runHandler([&] {
        switch (request.kind) {
        case ViewRequest::Kind::Nudge:
            placement_.NudgeBy(request.dx, request.dy);
            btDrawClick();
            break;
        case ViewRequest::Kind::View:
            draw(Drawing::View, request.view);
            break;
        case ViewRequest::Kind::Fit:
            draw(Drawing::Fit);
            break;
        }
    });
}

void TfCurlicue::zoomAbout(double factor, QPointF about)
{
    if (!shown_.exists)
        return;
    ask(ViewRequest::showing(ZoomedAbout(aimedMapping(), factor, about.x(), about.y())));
}

// What the picture is to show once the drawings asked for are drawn: the fields' own drawing
// (a nudge waits, or nothing waits and the picture is no view), and with which mapping.
bool TfCurlicue::aimsAtFields() const
{
    return asked_ ? asked_->kind == ViewRequest::Kind::Nudge : !shown_.view;
}

FitMapping TfCurlicue::aimedMapping() const
{
    if (asked_ && asked_->kind == ViewRequest::Kind::View)
        return asked_->view;
    if (asked_ && asked_->kind == ViewRequest::Kind::Nudge)
        return MovedBy(shown_.mapping, asked_->dx, asked_->dy);
    return shown_.mapping; // a fit waiting is known only once its pass has run
}

void TfCurlicue::setBusy(bool busy)
{
    // While a drawing runs, its Stop is the one command; the others wait as they were.
    if (busy) {
        waitingActions_.clear();
        for (QAction *action : findChildren<QAction *>()) {
            if (action == ui->mViewStop || action->isSeparator())
                continue;
            waitingActions_.append({action, action->isEnabled()});
            action->setEnabled(false);
        }
    } else {
        for (const auto &[action, enabled] : std::as_const(waitingActions_))
            action->setEnabled(enabled);
        waitingActions_.clear();
        // The drawing may have made a picture to keep.
        ui->mFileSavePicture->setEnabled(hasPicture_);
        ui->mEditCopyPicture->setEnabled(hasPicture_);
    }
    ui->mViewStop->setEnabled(busy);
}

void TfCurlicue::keepPicture()
{
    hasPicture_ = true;
    if (!drawingArea_.busy()) {
        ui->mFileSavePicture->setEnabled(true);
        ui->mEditCopyPicture->setEnabled(true);
    }
}

void TfCurlicue::showScale()
{
    scaleLabel_->setText(shown_.view
                             ? QStringLiteral("View at scale %1 (View \u2192 Actual Size, Ctrl+0, "
                                              "returns to the fields)")
                                   .arg(shown_.mapping.scale, 0, 'g', 4)
                             : QStringLiteral("Actual size"));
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
    for (const QString &suffix : pictureSuffixes().mid(2))
        others.append(QStringLiteral("*.") + suffix);
    const QString chosen = askSaveFileName(
        this, {QStringLiteral("Save Picture"),
               QDir(saveFolder()).filePath(QStringLiteral("curlicue.png")),
               QStringLiteral("PNG pictures (*.png);;SVG drawings (*.svg);;Other pictures (%1)")
                   .arg(others.join(u' '))});
    if (chosen.isEmpty())
        return;
    const QString fileName = withDefaultSuffix(chosen, QStringLiteral("png"));
    try {
        if (namesVectorDrawing(fileName))
            saveCurveDrawing(shown_.S, shown_.N, shown_.mapping, drawingArea_.Width(),
                             drawingArea_.Height(), fileName);
        else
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

void TfCurlicue::mEditCopyPictureClick()
{
    QImage picture = ui->imDraw->picture().copy();
    picture.setDevicePixelRatio(1);
    QGuiApplication::clipboard()->setImage(picture);
}

void TfCurlicue::mViewFitClick()
{
    ask(ViewRequest::fit());
}

void TfCurlicue::mViewZoomInClick()
{
    zoomAbout(ZoomStep, QPointF(drawingArea_.Width() / 2.0, drawingArea_.Height() / 2.0));
}

void TfCurlicue::mViewZoomOutClick()
{
    zoomAbout(1 / ZoomStep, QPointF(drawingArea_.Width() / 2.0, drawingArea_.Height() / 2.0));
}

void TfCurlicue::mViewActualSizeClick()
{
    ui->btDraw->click();
}

void TfCurlicue::mCurveStatisticsClick()
{
    if (measuring()) {
        fStatistics_->hide();
        return;
    }
    statisticsWindow()->show();
    fStatistics_->raise();
    measureShown();
}

// The tool windows are made when first asked for, and open beside the main window, where they
// hide no picture.
QWidget *TfCurlicue::statisticsWindow()
{
    if (!fStatistics_)
        placeBeside(fStatistics_ = new StatisticsWindow(this));
    return fStatistics_;
}

QWidget *TfCurlicue::animationWindow()
{
    if (!fAnimation_)
        placeBeside(fAnimation_ = new AnimationWindow(this, format_));
    return fAnimation_;
}

void TfCurlicue::placeBeside(QWidget *tool)
{
    tool->adjustSize();
    const QRect frame = frameGeometry();
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect();
    QPoint at(frame.right() + 1, frame.top());
    if (!screen.isEmpty() && at.x() + tool->frameGeometry().width() > screen.right())
        at.setX(std::max(screen.left(), screen.right() - tool->frameGeometry().width()));
    tool->move(at);
}

void TfCurlicue::mViewAnimateClick()
{
    animationWindow()->show();
    fAnimation_->raise();
    fAnimation_->activateWindow();
}

void TfCurlicue::showAnimationFrame(const AnimationFrame &frame, std::int32_t N,
                                    const FitMapping &mapping)
{
    if (drawing_)
        return; // never replace the picture a drawing is drawing into
    QImage picture = frame.picture;
    picture.setDevicePixelRatio(ui->imDraw->devicePixelRatioF());
    ui->imDraw->setPicture(picture);
    shown_ = {true, frame.S, N, mapping, shown_.view, frame.error.isEmpty()};
    drawingSeconds_ = frame.seconds;
    if (frame.error.isEmpty())
        keepPicture();
    if (measuring()) {
        if (frame.measures)
            showStatistics(*frame.measures, frame.pixels);
        else
            fStatistics_->setText(IncompleteDrawing);
    }
    if (!frame.error.isEmpty())
        StandardErrorReport(frame.error); // as a Draw's fault is reported
}

void TfCurlicue::pauseAnimationAt(double S)
{
    ui->cobS->setCurrentIndex(UserPresetIndex);
    ui->edS->setText(QString::fromStdString(WithDecimalSeparator(roundTripText(S), format_)));
    if (!shown_.view) // at actual size the offsets are the origin, whole numbers
        placement_.NudgeBy(
            std::int32_t(std::int64_t(shown_.mapping.offsetX) - placement_.iOriginX),
            std::int32_t(std::int64_t(shown_.mapping.offsetY) - placement_.iOriginY));
}

bool TfCurlicue::measuring() const
{
    return fStatistics_ && fStatistics_->isVisible();
}

// The statistics of the picture on screen, when the window opens: measured without drawing.
void TfCurlicue::measureShown()
{
    if (!shown_.exists) {
        fStatistics_->setText(QStringLiteral("Nothing is drawn yet."));
        return;
    }
    if (!shown_.complete) {
        fStatistics_->setText(IncompleteDrawing);
        return;
    }
    CurveStatistics statistics;
    BoundingBox<std::int32_t> pixels;
    drawing_ = true;
    const auto finish = qScopeGuard([this] { endDrawing(); });
    drawingArea_.startBusy();
    try {
        PipelinedGenerator generator(shown_.S, shown_.N, &statistics);
        StreamPixelLines(generator, shown_.mapping,
                         [&](CurvePoint, CurvePoint, const PixelLine &line) {
                             ExtendByLine(pixels, line);
                             drawingArea_.CountSegment();
                         });
    } catch (const DrawingStopped &) {
        fStatistics_->setText(QStringLiteral("Measuring was stopped."));
        return;
    }
    showStatistics(statistics.result(), pixels);
}

void TfCurlicue::showStatistics(const CurveMeasures &measures,
                                const BoundingBox<std::int32_t> &pixels)
{
    const std::string report = statisticsReport(measures, pixels);
    fStatistics_->setText(QString::fromStdString(report)
                          + QStringLiteral("drawing time: %1 s\n").arg(drawingSeconds_, 0, 'f', 3));
}

void TfCurlicue::mViewStopClick()
{
    drawingArea_.requestStop();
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
