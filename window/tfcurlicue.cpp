#include "window/tfcurlicue.h"

#include "engine/curvedefaults.h"
#include "engine/digitstep.h"
#include "engine/presets.h"
#include "engine/stats/statsreport.h"
#include "ui_tfcurlicue.h"
#include "version.h"
#include "widgets/designscale.h"
#include "widgets/dialogs.h"
#include "widgets/handlerguard.h"
#include "widgets/imagecontrol.h"
#include "window/animationwindow.h"
#include "window/areagestures.h"
#include "window/bookmarkswindow.h"
#include "window/curvecommands.h"
#include "window/formkeys.h"
#include "window/formlayout.h"
#include "window/formundo.h"
#include "window/locationdialog.h"
#include "window/mapwindow.h"
#include "window/picturecommands.h"
#include "window/settings.h"
#include "window/sharedview.h"
#include "window/statisticswindow.h"
#include "window/statusline.h"
#include "window/stylewindow.h"
#include "window/toolwindows.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>

#include <algorithm>

using namespace curlicue;

namespace {
constexpr int ItemHeight = 25;   // design pixels
constexpr int ClientMargin = 10; // design pixels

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

    ui->edPoints->setText(QString::fromLatin1(DefaultPointsText));
    ui->edLength->setText(QString::fromLatin1(DefaultLengthText));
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
    statusLine_ = new StatusLine(this);
    statusBar()->addWidget(statusLine_, 1);
    statusBar()->setSizeGripEnabled(false);
    // The picture takes what the window has beyond its design; the window opens at the design's
    // size and place, within the screen.
    const QSize designed(clientWidth, designToLogical(721));
    formLayout_ = new FormLayout(ui->centralwidget, designed, ui->imDraw,
                                 {ui->Label2, ui->edPoints, ui->Label3, ui->edLength, ui->Label4,
                                  ui->btUp, ui->btDown, ui->btLeft, ui->btRight},
                                 ui->btDraw);
    ui->centralwidget->setMinimumSize(formLayout_->minimumSize());
    const QSize chrome(0, ui->mMenu->sizeHint().height() + statusBar()->sizeHint().height());
    resize(designed + chrome);
    moveToScreenPixels(this, {128, 57});
    placeInsideScreen(this);
    // Draw comes first in the tab order and has the focus at start: Enter or Space draws.
    ui->btDraw->setFocus();

    explorer_ = new Explorer(*this, drawingArea_, ui->imDraw, format_, this);
    formUndo_ = new FormUndo(ui->cobS, ui->edS, ui->edPoints, ui->edLength, *explorer_, this);
    connect(formUndo_, &FormUndo::changed, this, &TfCurlicue::updateActions);
    pictureCommands_ = new PictureCommands(this, format_);
    connect(pictureCommands_, &PictureCommands::savingChanged, explorer_, &Explorer::savingChanged);
    explorer_->watch(new AreaGestures(ui->imDraw));
    connect(ui->imDraw, &ImageControl::resized, explorer_, &Explorer::areaResized);
    connect(explorer_, &Explorer::changed, this, &TfCurlicue::updateActions);
    connect(explorer_, &Explorer::cursorAt, statusLine_, &StatusLine::showCursor);
    tools_ = new ToolWindows(this, *explorer_, *this, drawingArea_, format_,
                             [this](double S) { showPausedS(S); });
    connect(tools_, &ToolWindows::styleChosen, this,
            [this](const style::Style &style) { runHandler([&] { setStyle(style); }); });
    connect(tools_, &ToolWindows::curveChosen, this,
            [this](const CurveFile &curve) { runHandler([&] { applyCurve(curve); }); });
    // A click on the map of S draws that S where the picture is.
    connect(tools_, &ToolWindows::sChosen, this, [this](double S) {
        runHandler([&] {
            showPausedS(S);
            explorer_->fieldsChanged();
            if (explorer_->state().picture())
                explorer_->redraw();
            else
                explorer_->draw();
        });
    });
    curveCommands_ = new CurveCommands(
        this, ui->mFileOpenRecent, [this] { return currentCurve(); },
        [this](const CurveFile &curve) { applyCurve(curve); });
    connect(statusLine_, &StatusLine::stopClicked, explorer_, &Explorer::stop);
    leaveFullScreen_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    leaveFullScreen_->setEnabled(false);
    connect(leaveFullScreen_, &QShortcut::activated, this, [this] {
        explorer_->stop();
        mViewFullScreenClick();
    });
    connect(curveCommands_, &CurveCommands::fileNamed, this, [this](const QString &fileName) {
        setWindowTitle(QStringLiteral("%1 \u2014 Volutra").arg(QFileInfo(fileName).fileName()));
    });
    explorer_->setStyle(settings::style());
    connect(explorer_, &Explorer::styleChanged, this, &settings::setStyle);
    connectActions();
    updateActions();
}

TfCurlicue::~TfCurlicue()
{
    // The work draws into the picture of a control that goes before the explorer does; the
    // animation window talks to the main window through a link that goes before it does.
    explorer_->close();
    delete tools_;
    // The keys ask the form, which is gone before the widgets that close hand events to.
    delete formKeys_;
}

// Every control and command to its handler, through the guard that reports what escapes.
void TfCurlicue::connectActions()
{
    connect(ui->cobS, &QComboBox::currentIndexChanged, this,
            guarded(this, &TfCurlicue::cobSChange));
    const struct {
        QPushButton *button;
        void (TfCurlicue::*handler)();
    } buttons[] = {{ui->btDraw, &TfCurlicue::btDrawClick},
                   {ui->btUp, &TfCurlicue::btUpClick},
                   {ui->btDown, &TfCurlicue::btDownClick},
                   {ui->btLeft, &TfCurlicue::btLeftClick},
                   {ui->btRight, &TfCurlicue::btRightClick}};
    for (const auto &[button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, guarded(this, handler));
    // The menu's commands: the form's own handlers, and those of the parts that do the work.
    const auto savePicture = [this] {
        if (const std::optional<explorer::Picture> &shown = explorer_->state().picture())
            pictureCommands_->saveAs(ui->imDraw->picture(), drawingArea_.styledPicture(), *shown,
                                     areaSize());
    };
    const auto shown = [this] { return explorer_->state().picture(); };
    const struct {
        QAction *action;
        std::function<void()> handler;
    } actions[] = {
        {ui->mFileSavePicture, savePicture},
        {ui->mFileExportPicture,
         [this] {
             if (const std::optional<explorer::Picture> &shown = explorer_->state().picture())
                 pictureCommands_->exportPicture(*shown, areaSize());
         }},
        {ui->mFileOpenCurve, [this] { curveCommands_->open(); }},
        {ui->mFileSaveCurve, [this] { curveCommands_->save(); }},
        {ui->mFileExit, [this] { mFileExitClick(); }},
        {ui->mEditUndo, [this] { formUndo_->undo(); }},
        {ui->mEditRedo, [this] { formUndo_->redo(); }},
        {ui->mEditCopyPicture, [this] { copyPicture(ui->imDraw->picture()); }},
        {ui->mEditCopyView, [this, shown] { copyView(shown(), areaSize()); }},
        {ui->mEditPasteView, [this] { pasteView(this, *explorer_); }},
        {ui->mEditCopyCommand, [this, shown] { copyCommand(shown(), areaSize(), format_); }},
        {ui->mViewFit, [this] { explorer_->fit(); }},
        {ui->mViewZoomIn, [this] { explorer_->zoomAboutTheMiddle(ZoomOfNotches(1)); }},
        {ui->mViewZoomOut, [this] { explorer_->zoomAboutTheMiddle(1 / ZoomOfNotches(1)); }},
        {ui->mViewActualSize, [this] { ui->btDraw->click(); }},
        {ui->mViewRedraw, [this] { explorer_->redraw(); }},
        {ui->mViewGoToLocation, [this] { goToLocation(); }},
        {ui->mViewBack, [this] { explorer_->back(); }},
        {ui->mViewForward, [this] { explorer_->forward(); }},
        {ui->mViewFullScreen, [this] { mViewFullScreenClick(); }},
        {ui->mViewStop, [this] { explorer_->stop(); }},
        {ui->mViewAnimate, [this] { ToolWindows::bringUp(tools_->animation()); }},
        {ui->mViewFlight, [this] { ToolWindows::bringUp(tools_->flight()); }},
        {ui->mViewStyle, [this] { ToolWindows::bringUp(tools_->style()); }},
        {ui->mCurveStatistics, [this] { tools_->toggleStatistics(); }},
        {ui->mCurveMap, [this] { ToolWindows::bringUp(tools_->map()); }},
        {ui->mBookmarksAdd, [this] { addBookmark(); }},
        {ui->mBookmarksShow, [this] { ToolWindows::bringUp(bookmarksWindow()); }},
        {ui->mHelpHelp, [this] { mHelpHelpClick(); }},
        {ui->mHelpAbout, [this] { mHelpAboutClick(); }},
    };
    for (const auto &[action, handler] : actions)
        connect(action, &QAction::triggered, this, [handler = handler] { runHandler(handler); });
    // The menus' shortcuts belong to the window too, so that they work while the menu bar is
    // hidden in full screen.
    for (const QAction *menu : ui->mMenu->actions())
        if (menu->menu())
            addActions(menu->menu()->actions());
    // The keys every desktop program answers, beside the menu: F1 shows the help, Ctrl+Q quits.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [this] {
        if (fHelp_)
            ToolWindows::bringUp(fHelp_);
    });
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this), &QShortcut::activated, this,
            &TfCurlicue::mFileExitClick);
    // Ctrl++ and Ctrl+= (the same key without Shift) zoom in.
    ui->mViewZoomIn->setShortcuts(QKeySequence::keyBindings(QKeySequence::ZoomIn)
                                  + QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    ui->mViewZoomOut->setShortcuts(QKeySequence::ZoomOut);
    // Ctrl+Z undoes, and Ctrl+Shift+Z redoes on every system, beside the system's own Redo key.
    ui->mEditUndo->setShortcuts(QKeySequence::Undo);
    QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
    if (!redo.contains(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)))
        redo.append(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    ui->mEditRedo->setShortcuts(redo);

    // Return and Enter draw, as they would with a dialog's default button: on Draw itself and
    // in the fields one types into.
    formKeys_ = new FormKeys(ui->btDraw, ui->edS,
                             [this] { return ui->cobS->currentIndex() == UserPresetIndex; });
    connect(formKeys_, &FormKeys::stepS, this, guarded(this, &TfCurlicue::stepS));
    // In a view they redraw in it, as View > Redraw does.
    for (QLineEdit *field : {ui->edS, ui->edPoints, ui->edLength}) {
        connect(field, &QLineEdit::returnPressed, this, [this, field] {
            const std::optional<explorer::Picture> &shown = explorer_->state().picture();
            if (field->isReadOnly())
                return;
            if (shown && shown->view)
                runHandler([this] { explorer_->redraw(); });
            else
                ui->btDraw->click();
        });
        connect(field, &QLineEdit::textEdited, explorer_, &Explorer::fieldsChanged);
    }
}

// What each command offers follows from the explorer's state, here and nowhere else.
void TfCurlicue::updateActions()
{
    const explorer::Offers offers = explorer_->state().offers();
    ui->mFileSavePicture->setEnabled(offers.keepPicture);
    ui->mFileExportPicture->setEnabled(offers.keepPicture);
    ui->mEditCopyPicture->setEnabled(offers.keepPicture);
    ui->mViewStop->setEnabled(offers.stop);
    ui->mViewZoomIn->setEnabled(offers.zoom);
    ui->mViewZoomOut->setEnabled(offers.zoom);
    ui->mEditCopyView->setEnabled(offers.zoom);
    ui->mEditCopyCommand->setEnabled(offers.keepPicture);
    ui->mBookmarksAdd->setEnabled(offers.zoom);
    ui->mViewBack->setEnabled(offers.back);
    ui->mViewForward->setEnabled(offers.forward);
    ui->mEditUndo->setEnabled(formUndo_->canUndo());
    ui->mEditRedo->setEnabled(formUndo_->canRedo());
    statusLine_->showState(explorer_->state(), explorer_->progress());
}

// With USER, Page Up and Page Down over the S field fine-tune S by one unit of its last digit,
// and draw it in the place of the picture shown.
void TfCurlicue::stepS(int direction)
{
    if (const auto stepped = StepLastDigit(ui->edS->text().toStdString(), direction, format_)) {
        ui->edS->setText(QString::fromStdString(*stepped));
        explorer_->fieldsChanged();
        explorer_->redraw();
    }
}

void TfCurlicue::closeEvent(QCloseEvent *event)
{
    explorer_->close(); // the work stops at once
    QMainWindow::closeEvent(event);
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
}

void TfCurlicue::FormCreate()
{
    drawingArea_.CreateDrawingArea(ui->imDraw);
    explorer_->areaResized(); // gestures are measured on the area from now on
    ui->edS->setText(QString::fromStdString(FormatPresetValue(*PresetTable[0].value, format_)));
    placement_.bResetOrigin = true;
    formUndo_->reset(); // the form as it opens is where Undo ends
}

void TfCurlicue::cobSChange(int index)
{
    explorer_->fieldsChanged();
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
    explorer_->draw();
}

bool TfCurlicue::openCurveFile(const QString &fileName)
{
    return curveCommands_->openFile(fileName);
}

// What the window shows, as a curve file keeps it.
CurveFile TfCurlicue::currentCurve()
{
    CurveFile curve;
    curve.preset = ui->cobS->currentIndex();
    if (curve.preset == UserPresetIndex)
        curve.s = WithPoint(SText(), format_);
    curve.points = PointsText();
    curve.length = LengthText();
    curve.size = std::pair{drawingArea_.Width(), drawingArea_.Height()};
    if (const std::optional<explorer::Picture> &shown = explorer_->state().picture()) {
        if (shown->view)
            curve.view = shown->view;
        else
            curve.origin = std::pair{std::int32_t(shown->mapping.offsetX),
                                     std::int32_t(shown->mapping.offsetY)};
    }
    curve.style = explorer_->style();
    if (const AnimationWindow *animation = tools_->animationMade())
        curve.animation = animation->settings();
    return curve;
}

// A curve opened: its fields, its animation's settings, and its picture drawn in its place.
void TfCurlicue::applyCurve(const CurveFile &curve)
{
    ui->cobS->setCurrentIndex(curve.preset);
    if (curve.preset == UserPresetIndex)
        ui->edS->setText(QString::fromStdString(WithDecimalSeparator(curve.s, format_)));
    ui->edPoints->setText(QString::fromStdString(curve.points));
    ui->edLength->setText(QString::fromStdString(curve.length));
    if (curve.animation)
        tools_->animation()->setSettings(*curve.animation);
    setStyle(curve.style);
    if (curve.view)
        return explorer_->showView(*curve.view);
    if (curve.origin)
        placement_.NudgeBy(curve.origin->first - placement_.iOriginX,
                           curve.origin->second - placement_.iOriginY);
    runHandler([this] { explorer_->draw(); });
}

// Bookmarks > Add Bookmark: what is shown, as a curve file keeps it, named by its S and points.
void TfCurlicue::addBookmark()
{
    const CurveFile shown = currentCurve();
    if (!keepable(this, QStringLiteral("Add Bookmark"), shown))
        return;
    bookmarksWindow()->add({bookmarks::defaultName(shown), shown});
}

BookmarksWindow *TfCurlicue::bookmarksWindow()
{
    return tools_->bookmarks();
}

// The dialog beside the window, filled with what is shown; its curve opens as a curve file's.
void TfCurlicue::goToLocation()
{
    CurveFile shown = currentCurve();
    if (!shown.view && !shown.origin)
        shown.origin = std::pair{placement_.iOriginX, placement_.iOriginY};
    auto *dialog = new LocationDialog(shown, format_, areaSize(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog] { runHandler([&] { applyCurve(dialog->location()); }); });
    dialog->open();
}

QSize TfCurlicue::areaSize() const
{
    return {drawingArea_.Width(), drawingArea_.Height()};
}

// The picture alone on the whole screen, and back (F11, or Escape, which also stops).
void TfCurlicue::mViewFullScreenClick()
{
    const bool alone = !formLayout_->pictureAlone();
    if (alone)
        beforeFullScreen_ = windowState() & ~Qt::WindowFullScreen;
    ui->mViewFullScreen->setChecked(alone);
    menuBar()->setVisible(!alone);
    statusBar()->setVisible(!alone);
    formLayout_->setPictureAlone(alone);
    // Escape cannot be two commands' shortcut at once: in full screen it leaves full screen.
    ui->mViewStop->setShortcut(alone ? QKeySequence() : QKeySequence(Qt::Key_Escape));
    leaveFullScreen_->setEnabled(alone);
    if (alone)
        showFullScreen();
    else if (beforeFullScreen_ & Qt::WindowMaximized)
        showMaximized(); // back as it was before
    else
        showNormal();
}

QWidget *TfCurlicue::statisticsWindow()
{
    return tools_->statistics();
}

QWidget *TfCurlicue::animationWindow()
{
    return tools_->animation();
}

QWidget *TfCurlicue::styleWindow()
{
    return tools_->style();
}

// The window's style: its drawings, its saves and copies; the style window and the settings
// follow the explorer's.
void TfCurlicue::setStyle(const style::Style &style)
{
    explorer_->setStyle(style);
}

// A paused animation's S, in the field Draw reads.
void TfCurlicue::showPausedS(double S)
{
    ui->cobS->setCurrentIndex(UserPresetIndex);
    ui->edS->setText(QString::fromStdString(WithDecimalSeparator(roundTripText(S), format_)));
    ui->edS->setCursorPosition(0); // a long text shows its start, where its sign and digits are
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
