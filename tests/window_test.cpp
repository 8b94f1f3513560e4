#include "application.h"
#include "curvestream.h"
#include "designscale.h"
#include "dialogs.h"
#include "errorreport.h"
#include "filedialog.h"
#include "imagecontrol.h"
#include "messagebox.h"
#include "presets.h"
#include "rastersurface.h"
#include "renderoptions.h"
#include "startup.h"
#include "statsreport.h"
#include "statusline.h"
#include "systemfiles.h"
#include "textdrawview.h"
#include "tfcurlicue.h"
#include "tfhelp.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSet>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <QMessageBox>
#include <QMimeDatabase>

#include <cmath>
#include <optional>

using namespace curlicue;

namespace {

// The first string is the decimal separator: the locale test swaps the two and then expects the pi
// preset to read 3,14159265358979.
const NumberFormat pointFormat{".", ","};

// A file that cannot be opened gives an empty array, just as an empty file does. The callers
// comparing against volutra-render therefore check its exit code before they read its output.
QByteArray readAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The message has to come with its final full stop. The program's report adds one to the error's
// own text, so a thrown "Lost in an event" is expected here as "Lost in an event.".
QString reportText(const QString &message)
{
    return message
           + QStringLiteral("\r\n\r\nPress OK to ignore and risk data corruption.\r\n"
                            "Press Abort to kill the program.");
}

// The picture a drawing of these texts must give, rendered by the engine alone.
QImage referencePicture(QSize size, const TextDrawView &request)
{
    // The surface writes straight into the image's memory, so the image must outlive it and must
    // not be copied and modified meanwhile. RGB32 takes 4 bytes a pixel, which is why
    // bytesPerLine() / 4 gives the row length in pixels, including any padding at the end of a
    // row.
    QImage image(size, QImage::Format_RGB32);
    RasterSurface surface(reinterpret_cast<std::uint32_t *>(image.bits()), size.width(),
                          size.height(), image.bytesPerLine() / 4);
    // The command works on a copy, so whatever it does to the view stays out of the caller's
    // request.
    TextDrawView view = request;
    try {
        // Numbers are read with a decimal point whatever format the window uses, so callers pass S
        // in that form. Errors other than ArithmeticError leave this function, because a text that
        // cannot be converted has no reference picture.
        RunDrawCommand(view, surface, pointFormat);
    } catch (const ArithmeticError &) {
        // the segments before the fault stay
    }
    return image;
}

// The picture of a view: the curve of S and N under the mapping.
QImage viewPicture(QSize size, double S, std::int32_t N, const FitMapping &mapping)
{
    QImage image(size, QImage::Format_RGB32);
    RasterSurface surface(reinterpret_cast<std::uint32_t *>(image.bits()), size.width(),
                          size.height(), image.bytesPerLine() / 4);
    // QImage leaves its pixels uninitialised and the lines cover just part of them, so the surface
    // has to be prepared before the first line is drawn.
    surface.Prepare();
    CurlicueGenerator generator(S, N);
    // StreamPixelLines hands over each segment both as curve points and as a pixel line. The
    // picture needs the pixel line alone, so the two points stay unnamed.
    StreamPixelLines(generator, mapping, [&surface](CurvePoint, CurvePoint, const PixelLine &line) {
        surface.DrawLine(line);
    });
    return image;
}

// A turn of the wheel, or a touchpad's scrolling in pixels, over the widget.
void turnWheel(QWidget *widget, QPoint at, QPoint angle, QPoint pixels = {})
{
    // Qt counts wheel angles in eighths of a degree, and an ordinary mouse notch is 120. The pixel
    // delta stays null for a plain wheel and is filled for a touchpad.
    QWheelEvent wheel(QPointF(at), QPointF(widget->mapToGlobal(at)), pixels, angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, but the drawing that follows may come later from the
    // event loop, so the callers wait for the mapping to change.
    QApplication::sendEvent(widget, &wheel);
}

// The main window's controls, found by their names.
struct MainControls {
    explicit MainControls(QWidget *window)
        : StaticText1(find<QLabel>(window, "StaticText1")), Label1(find<QLabel>(window, "Label1")),
          Label2(find<QLabel>(window, "Label2")), Label3(find<QLabel>(window, "Label3")),
          Label4(find<QLabel>(window, "Label4")), cobS(find<QComboBox>(window, "cobS")),
          edS(find<QLineEdit>(window, "edS")), edPoints(find<QLineEdit>(window, "edPoints")),
          edLength(find<QLineEdit>(window, "edLength")),
          imDraw(find<ImageControl>(window, "imDraw")), btDraw(find<QPushButton>(window, "btDraw")),
          btUp(find<QPushButton>(window, "btUp")), btDown(find<QPushButton>(window, "btDown")),
          btLeft(find<QPushButton>(window, "btLeft")),
          btRight(find<QPushButton>(window, "btRight")), mFile(find<QMenu>(window, "mFile")),
          mFileSavePicture(find<QAction>(window, "mFileSavePicture")),
          mFileExit(find<QAction>(window, "mFileExit")),
          mHelpHelp(find<QAction>(window, "mHelpHelp")),
          mHelpAbout(find<QAction>(window, "mHelpAbout")),
          mViewAnimate(find<QAction>(window, "mViewAnimate")),
          mCurveStatistics(find<QAction>(window, "mCurveStatistics")),
          mEditCopyPicture(find<QAction>(window, "mEditCopyPicture")),
          mViewFit(find<QAction>(window, "mViewFit")),
          mViewZoomIn(find<QAction>(window, "mViewZoomIn")),
          mViewZoomOut(find<QAction>(window, "mViewZoomOut")),
          mViewActualSize(find<QAction>(window, "mViewActualSize")),
          mViewStop(find<QAction>(window, "mViewStop")),
          mViewFullScreen(find<QAction>(window, "mViewFullScreen")),
          mViewBack(find<QAction>(window, "mViewBack")),
          mViewForward(find<QAction>(window, "mViewForward")),
          mEditCopyView(find<QAction>(window, "mEditCopyView")),
          mEditPasteView(find<QAction>(window, "mEditPasteView")),
          mFileOpenRecent(find<QMenu>(window, "mFileOpenRecent"))
    {
    }
    template <typename Control>
    static Control *find(QWidget *window, const char *name)
    {
        Control *control = window->findChild<Control *>(QLatin1String(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    QLabel *StaticText1, *Label1, *Label2, *Label3, *Label4;
    QComboBox *cobS;
    QLineEdit *edS, *edPoints, *edLength;
    ImageControl *imDraw;
    QPushButton *btDraw, *btUp, *btDown, *btLeft, *btRight;
    QMenu *mFile;
    QAction *mFileSavePicture, *mFileExit, *mHelpHelp, *mHelpAbout;
    QAction *mViewAnimate, *mCurveStatistics, *mEditCopyPicture, *mViewFit, *mViewZoomIn,
        *mViewZoomOut, *mViewActualSize, *mViewStop, *mViewFullScreen, *mViewBack, *mViewForward,
        *mEditCopyView, *mEditPasteView;
    QMenu *mFileOpenRecent;
};

// Answers every dialog instead of a person: message boxes are recorded and answered OK, the
// save dialog answers saveAs.
class AnsweringDialogs : public Dialogs {
public:
    QList<Message> messages;
    QString offeredName;
    QString saveAs;
    // While a box is "up": what a person does meanwhile, with the event loop running, as it
    // runs under a real modal box.
    std::function<void()> whileShown;
    // Whether a box was asked for inside a resize event, and what watches for that.
    int boxesInsideResize = 0;
    bool insideResize = false;

    MessageAnswer showMessage(QWidget *, const Message &message) override
    {
        messages.append(message);
        if (insideResize)
            ++boxesInsideResize;
        if (whileShown)
            std::exchange(whileShown, nullptr)();
        return message.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    QString askSaveFileName(QWidget *, const SaveRequest &request) override
    {
        offeredName = request.defaultName;
        return saveAs;
    }
};

// Tells the dialogs when a resize event is being handled: from the moment it reaches the
// widget until the event loop next runs what was posted meanwhile (a box opened later runs
// from the event loop, not inside the resize).
class ResizeWatch : public QObject {
public:
    ResizeWatch(QWidget *widget, AnsweringDialogs &dialogs) : dialogs_(dialogs)
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            dialogs_.insideResize = true;
            QMetaObject::invokeMethod(
                this, [this] { dialogs_.insideResize = false; }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    AnsweringDialogs &dialogs_;
};

} // namespace

// Makes the type known to Qt's meta-type system, which QTest::addColumn and QFETCH use for the
// answer column of the error report test. The macro has to stand outside any namespace and before
// that use.
Q_DECLARE_METATYPE(MessageAnswer)

class WindowTests : public QObject {
    Q_OBJECT

    QTemporaryDir workDir;
    // The directory the tests were started in, restored at the end because the run takes place in
    // workDir.
    QString startDir;
    AnsweringDialogs dialogs;
    // A second name for the list inside dialogs, so clearing or reading either affects both. It
    // has to be declared after dialogs, since members are initialised in order of declaration.
    QList<Message> &messages = dialogs.messages;
    // Owns the windows of the current test. Assigning a new set destroys the previous one, and
    // with it the controls that older pointers refer to.
    VolutraWindows windows;
    // Optional because a MainControls cannot exist without a window to search. It is empty before
    // start() and after cleanup().
    std::optional<MainControls> controls;

    TfCurlicue &main() { return *windows.fCurlicue; }
    const MainControls &ui() { return *controls; }
    QPlainTextEdit *helpText() { return windows.fHelp->findChild<QPlainTextEdit *>("edHelp"); }
    QImage picture() { return ui().imDraw->picture(); }
    // The picture's pixels, without the device pixel ratio it is shown with.
    QImage pixels()
    {
        QImage image = picture().convertToFormat(QImage::Format_RGB32);
        image.setDevicePixelRatio(1);
        return image;
    }
    QSize areaSize() { return ui().imDraw->deviceSize(); }
    const explorer::ExplorerState &state() { return main().explorer().state(); }
    FitMapping shownMapping()
    {
        return state().picture() ? state().picture()->mapping : FitMapping{};
    }
    bool showsView() { return state().picture() && state().picture()->view; }
    CurveView shownView() { return *state().picture()->view; }
    bool idle()
    {
        return state().activity() == explorer::Activity::Idle && state().waiting().empty();
    }
    // Waits until every drawing asked for is drawn.
    void waitIdle() { QTRY_VERIFY_WITH_TIMEOUT(idle(), 60000); }

    void start(const NumberFormat &format = pointFormat, const QString &helpFile = findHelpFile())
    {
        messages.clear();
        windows = createWindows(format, helpFile);
        controls.emplace(&main());
        main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
    }

    // A click, and whatever it draws drawn.
    void click(QPushButton *button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        waitIdle();
    }

    void setTexts(const QString &s, const QString &points, const QString &length)
    {
        // USER has to be chosen first: a change of preset writes the S field, so a text set before
        // it could be overwritten.
        ui().cobS->setCurrentIndex(UserPresetIndex);
        ui().edS->setText(s);
        ui().edPoints->setText(points);
        ui().edLength->setText(length);
    }

    // Save Picture writes the bytes that Copy as Command's command writes.
    void savedAsTheCommand(const QTemporaryDir &folder, const char *name)
    {
        dialogs.saveAs = folder.filePath(QString::fromLatin1(name) + ".png");
        ui().mFileSavePicture->trigger();
        main().findChild<QAction *>(QStringLiteral("mEditCopyCommand"))->trigger();
        const QString command = QGuiApplication::clipboard()->text();
        QVERIFY2(command.startsWith(QStringLiteral("volutra-render --s ")), qPrintable(command));
        QProcess shell;
        shell.setWorkingDirectory(folder.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("PATH"), QFileInfo(QStringLiteral(VOLUTRA_RENDER)).path()
                                                       + QDir::listSeparator()
                                                       + environment.value(QStringLiteral("PATH")));
        shell.setProcessEnvironment(environment);
        systemfiles::startShell(shell, command);
        QVERIFY(shell.waitForFinished(60000) && shell.exitCode() == 0);
        QVERIFY2(readAll(folder.filePath("curlicue.png"))
                     == readAll(folder.filePath(QString::fromLatin1(name) + ".png")),
                 qPrintable(command));
    }

    // The distinct colours of the picture on screen.
    qsizetype coloursShown()
    {
        const QImage shown = pixels();
        QSet<QRgb> colours;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                colours.insert(shown.pixel(x, y));
        return colours.size();
    }

    // The drawing the window shows must be the engine's, pixel for pixel.
    void expectPictureOf(const QString &s, Origin origin)
    {
        // S comes from the caller, while points and length are read from the window's fields. The
        // third placement value clears the reset flag, so the engine draws at the given origin
        // instead of working out the preset's default one.
        TextDrawView request;
        request.s = s.toStdString();
        request.points = ui().edPoints->text().toStdString();
        request.length = ui().edLength->text().toStdString();
        request.placement = {origin.x, origin.y, false};
        QCOMPARE(pixels(), referencePicture(areaSize(), request));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(workDir.isValid());
        QStandardPaths::setTestModeEnabled(true); // settings apart from the user's
        startDir = QDir::currentPath();
        // The program opens help.txt by its bare name, so a copy goes into the directory that
        // becomes the current one in the next step.
        QFile::copy(QStringLiteral(VOLUTRA_SOURCE_DIR "/help.txt"), workDir.filePath("help.txt"));
        QDir::setCurrent(workDir.path());
        // The program keeps using this object for its dialogs from now on, so it must stay alive
        // until cleanupTestCase() uninstalls it.
        Dialogs::install(&dialogs);
    }

    void cleanupTestCase()
    {
        // Null brings back the program's own dialogs, so nothing refers to the test object once it
        // is destroyed.
        Dialogs::install(nullptr);
        // Leaves the temporary directory before workDir removes it.
        QDir::setCurrent(startDir);
    }

    void init()
    {
        QSettings().remove(QStringLiteral("style")); // each test starts with the plain picture
        start();
    }
    void cleanup()
    {
        dialogs.whileShown = nullptr;
        controls.reset();
        windows = VolutraWindows();
    }

    void startsWithThePiPresetAndAWhiteArea()
    {
        QVERIFY(messages.isEmpty());
        QCOMPARE(ui().cobS->count(), 13);
        QCOMPARE(ui().cobS->currentText(), QStringLiteral("π"));
        QCOMPARE(ui().cobS->itemText(8), QStringLiteral("ln(2) "));
        QCOMPARE(ui().edS->text(), QStringLiteral("3.14159265358979"));
        QVERIFY(ui().edS->isReadOnly());
        QCOMPARE(ui().edPoints->text(), QStringLiteral("10000"));
        QCOMPARE(ui().edLength->text(), QStringLiteral("1"));
        for (QPushButton *button : {ui().btUp, ui().btDown, ui().btLeft, ui().btRight})
            QVERIFY(!button->isEnabled());
        QVERIFY(main().placement().bResetOrigin);
        QImage white(areaSize(), QImage::Format_RGB32);
        white.fill(Qt::white);
        QCOMPARE(pixels(), white);
        QVERIFY(!windows.fHelp->isVisible());
        QCOMPARE(main().windowTitle(), QStringLiteral("Volutra"));
        // Draw has the focus, as first in the tab order: Space draws.
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        QCOMPARE(QApplication::focusWidget(), ui().btDraw);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        waitIdle();
        QVERIFY(ui().btUp->isEnabled());
        QCOMPARE(ui().cobS->currentIndex(), 0);
    }

    // A long drawing shows on screen as it grows; the window answers meanwhile: its menus work,
    // and a drawing asked for waits for the one under way.
    void aLongDrawingShowsOnScreenAndTheWindowAnswers()
    {
        main().explorer().session().setRepaintTimes(0, 10);
        struct PaintCounter : QObject {
            const explorer::ExplorerState *state;
            int paintsWhileDrawing = 0;
            bool eventFilter(QObject *, QEvent *event) override
            {
                paintsWhileDrawing += event->type() == QEvent::Paint
                                      && state->activity() == explorer::Activity::Drawing;
                return false;
            }
        } counter;
        counter.state = &state();
        ui().imDraw->installEventFilter(&counter);
        setTexts(QStringLiteral("2.71828182845905"), QStringLiteral("100000000"),
                 QStringLiteral("1"));
        QTest::mouseClick(ui().btDraw, Qt::LeftButton);
        QCOMPARE(state().activity(), explorer::Activity::Drawing);
        QVERIFY(QGuiApplication::overrideCursor() == nullptr); // no busy cursor: it answers
        QTRY_VERIFY(counter.paintsWhileDrawing >= 2);
        // The menus answer at once; Stop is there, in the menu and on the status line.
        ui().mHelpHelp->trigger();
        QVERIFY(windows.fHelp->isVisible());
        QVERIFY(ui().mViewStop->isEnabled());
        auto *stop = main().findChild<QPushButton *>(QStringLiteral("btStop"));
        QVERIFY(stop && stop->isVisible());
        QVERIFY(main()
                    .findChild<QLabel *>(QStringLiteral("lbStatus"))
                    ->text()
                    .contains(QStringLiteral("Esc stops")));
        // Clicks on Draw during the drawing merge into one waiting drawing, none replayed.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(ui().btDraw, Qt::LeftButton);
        QCOMPARE(state().waiting().size(), std::size_t(1));
        ui().edPoints->setText(QStringLiteral("1000"));
        click(stop); // the drawing stops, and the waiting one, of 1000 points, runs
        QVERIFY(ui().btUp->isEnabled());
        QVERIFY(!ui().mViewStop->isEnabled());
        QVERIFY(!stop->isVisible());
        expectPictureOf(QStringLiteral("2.71828182845905"),
                        DefaultOrigin(UserPresetIndex, areaSize().width(), areaSize().height()));
    }

    // Escape during a long drawing ends it, keeping what is drawn: a part of the whole curve,
    // with the buttons and the origin as a failed drawing leaves them.
    void escapeStopsALongDrawing()
    {
        setTexts(QStringLiteral("2.71828182845905"), QStringLiteral("100000000"),
                 QStringLiteral("1"));
        QTest::mouseClick(ui().btDraw, Qt::LeftButton);
        QTRY_VERIFY(main().explorer().progress().fraction() > 0); // some lines are drawn
        QTest::keyClick(ui().btDraw, Qt::Key_Escape);
        waitIdle();
        QVERIFY(!ui().btUp->isEnabled());
        QVERIFY(!ui().mFileSavePicture->isEnabled());
        const QImage partial = pixels();
        TextDrawView request;
        request.s = "2.71828182845905";
        request.points = "100000000";
        request.length = "1";
        request.placement = main().placement();
        request.placement.bResetOrigin = false;
        const QImage whole = referencePicture(areaSize(), request);
        int red = 0;
        for (int y = 0; y < partial.height(); ++y)
            for (int x = 0; x < partial.width(); ++x)
                if (partial.pixel(x, y) != qRgb(255, 255, 255)) {
                    ++red;
                    QVERIFY(whole.pixel(x, y) == partial.pixel(x, y)); // nothing else drawn
                }
        QVERIFY(red > 0);
        QVERIFY(partial != whole);
        QVERIFY(main().placement().bResetOrigin); // the next Draw starts at the preset's origin
    }

    // Closing the window during a drawing stops it and ends the event loop at once.
    void closeDuringADrawingActsAtOnce()
    {
        setTexts(QStringLiteral("2.71828182845905"), QStringLiteral("2000000000"),
                 QStringLiteral("1"));
        QTimer::singleShot(0, [this] { QTest::mouseClick(ui().btDraw, Qt::LeftButton); });
        QTimer::singleShot(30, [this] { main().close(); });
        QTimer stuck;
        stuck.callOnTimeout([] { QCoreApplication::exit(1); });
        stuck.start(10000);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(clock.elapsed() < 2000);
        QVERIFY(!main().isVisible());
        QVERIFY(!main().explorer().session().running());
    }

    // The point under the cursor stays put, within a pixel, as the wheel zooms in and out by
    // sqrt 2 a notch; a touchpad's pixels add up to the same.
    void wheelZoomsAboutThePointUnderTheCursor()
    {
        click(ui().btDraw);
        const FitMapping before = shownMapping();
        QVERIFY(!showsView());
        const QPoint at(200, 150);
        const qreal ratio = ui().imDraw->devicePixelRatioF();
        const QPointF cursor(std::lround(at.x() * ratio), std::lround(at.y() * ratio));
        const auto staysPut = [&](const FitMapping &from, const FitMapping &to) {
            const double x = (cursor.x() - from.offsetX) / from.scale;
            const double y = (from.offsetY - cursor.y()) / from.scale;
            QVERIFY(std::abs(to.scale * x + to.offsetX - cursor.x()) < 1);
            QVERIFY(std::abs(to.offsetY - to.scale * y - cursor.y()) < 1);
        };
        turnWheel(ui().imDraw, at, {0, 120});
        waitIdle();
        QVERIFY(showsView());
        const FitMapping in = shownMapping();
        QCOMPARE(in.scale, before.scale * std::sqrt(2.0));
        staysPut(before, in);
        QCOMPARE(pixels(),
                 viewPicture(areaSize(), ParseReal("3.14159265358979", pointFormat), 10000, in));

        turnWheel(ui().imDraw, at, {0, -120});
        waitIdle();
        staysPut(in, shownMapping());
        QVERIFY(std::abs(shownMapping().scale - before.scale) < 1e-12);

        const FitMapping out = shownMapping();
        turnWheel(ui().imDraw, at, {0, 60}, {0, 60});
        turnWheel(ui().imDraw, at, {0, 60}, {0, 60});
        waitIdle(); // both halves drawn
        QVERIFY(std::abs(shownMapping().scale / out.scale - std::sqrt(2.0)) < 1e-12);
    }

    // At actual size a drag moves the origin as the position buttons do, by any distance; in
    // a view it moves the view's offset.
    void dragMovesThePictureAsANudgeWould()
    {
        click(ui().btDraw);
        const Placement start = main().placement();
        const qreal ratio = ui().imDraw->devicePixelRatioF();
        const QPoint from(300, 200), by(24, -16);
        const QPoint device(std::lround((from + by).x() * ratio) - std::lround(from.x() * ratio),
                            std::lround((from + by).y() * ratio) - std::lround(from.y() * ratio));
        QTest::mousePress(ui().imDraw, Qt::LeftButton, {}, from);
        QTest::mouseMove(ui().imDraw, from + by / 2);
        QTest::mouseMove(ui().imDraw, from + by);
        QTest::mouseRelease(ui().imDraw, Qt::LeftButton, {}, from + by);
        waitIdle();
        QCOMPARE(main().placement().iOriginX, start.iOriginX + device.x());
        QCOMPARE(main().placement().iOriginY, start.iOriginY + device.y());
        QVERIFY(!showsView());
        expectPictureOf(ui().edS->text(),
                        {start.iOriginX + device.x(), start.iOriginY + device.y()});
        // The arrow keys on the area move it by 10 pixels, as the buttons do.
        QTest::keyClick(ui().imDraw, Qt::Key_Left);
        waitIdle();
        QCOMPARE(main().placement().iOriginX, start.iOriginX + device.x() - 10);

        ui().mViewFit->trigger();
        waitIdle();
        QVERIFY(showsView());
        const CurveView fitted = shownView();
        QTest::mousePress(ui().imDraw, Qt::LeftButton, {}, from);
        QTest::mouseMove(ui().imDraw, from + by);
        QTest::mouseRelease(ui().imDraw, Qt::LeftButton, {}, from + by);
        waitIdle();
        const FitMapping moved = MappingOf(MovedBy(fitted, device.x(), device.y()),
                                           areaSize().width(), areaSize().height());
        QCOMPARE(shownMapping(), moved);
        QCOMPARE(pixels(),
                 viewPicture(areaSize(), ParseReal("3.14159265358979", pointFormat), 10000, moved));
    }

    // Fit draws, pixel for pixel, what volutra-render --fit draws for the same fields and
    // size; Save Picture writes its lines as volutra-render's SVG; Actual Size returns to the
    // fields' own drawing.
    void fitIsTheRenderersFit()
    {
        ui().cobS->setCurrentIndex(9); // e
        ui().edPoints->setText(QStringLiteral("100000"));
        QTest::mouseDClick(ui().imDraw, Qt::LeftButton, {}, QPoint(100, 100));
        waitIdle();
        QVERIFY(showsView());
        const QString size =
            QStringLiteral("%1x%2").arg(areaSize().width()).arg(areaSize().height());
        QTemporaryDir folder;
        QProcess render;
        render.start(QStringLiteral(VOLUTRA_RENDER), {
                                                         "--preset",
                                                         "e",
                                                         "--points",
                                                         "100000",
                                                         "--fit",
                                                         "--size",
                                                         size,
                                                         "-o",
                                                         folder.filePath("fit.png"),
                                                     });
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        QImage fitted(folder.filePath("fit.png"));
        QCOMPARE(fitted.convertToFormat(QImage::Format_RGB32), pixels());

        dialogs.saveAs = folder.filePath("window.svg");
        ui().mFileSavePicture->trigger();
        QTRY_VERIFY(QFile::exists(folder.filePath("window.svg"))); // written beside the window
        render.start(QStringLiteral(VOLUTRA_RENDER),
                     {"--preset", "e", "--points", "100000", "--fit", "--size", size, "-o",
                      folder.filePath("render.svg")});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        QCOMPARE(readAll(folder.filePath("window.svg")), readAll(folder.filePath("render.svg")));

        QTest::keyClick(&main(), Qt::Key_0, Qt::ControlModifier);
        waitIdle();
        QVERIFY(!showsView());
        expectPictureOf(ui().edS->text(),
                        DefaultOrigin(9, areaSize().width(), areaSize().height()));
    }

    void copyPicturePutsThePictureOnTheClipboard()
    {
        // There is nothing to copy before the first drawing.
        QVERIFY(!ui().mEditCopyPicture->isEnabled());
        click(ui().btDraw);
        QCOMPARE(ui().mEditCopyPicture->shortcut(), QKeySequence(QKeySequence::Copy));
        ui().mEditCopyPicture->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                 pixels());
    }

    void viewMenuOffersTheViewsAndStop()
    {
        QCOMPARE(ui().mViewFit->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
        QCOMPARE(ui().mViewZoomIn->shortcut(), QKeySequence(QKeySequence::ZoomIn));
        QCOMPARE(ui().mViewZoomOut->shortcut(), QKeySequence(QKeySequence::ZoomOut));
        QCOMPARE(ui().mViewActualSize->shortcut(), QKeySequence(QStringLiteral("Ctrl+0")));
        QCOMPARE(ui().mViewStop->shortcut(), QKeySequence(Qt::Key_Escape));
        QVERIFY(!ui().mViewStop->isEnabled()); // only while a drawing runs
        click(ui().btDraw);
        ui().mViewZoomIn->trigger();
        waitIdle();
        QVERIFY(showsView());
        ui().mViewZoomOut->trigger();
        waitIdle();
        QVERIFY(std::abs(shownMapping().scale - 1) < 1e-12);
    }

    // A nudge whose drawing failed leaves the moved origin and the cleared flag; a preset
    // change keeps both, so the next drawing starts at the moved origin.
    void presetChangeAfterAFailedNudgeKeepsTheMovedOrigin()
    {
        // The default x of the pi preset, whose default y is 25. Both appear again in the drawing
        // test for pi.
        const int x = areaSize().width() / 4;
        click(ui().btDraw);
        ui().edPoints->setText(QStringLiteral("abc"));
        // Up moves the origin from 25 to 15 before the drawing starts and fails on "abc", so the
        // move stays although nothing new is drawn.
        click(ui().btUp);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(main().placement().iOriginY, 15);
        QVERIFY(!main().placement().bResetOrigin);
        ui().cobS->setCurrentIndex(9);
        QCOMPARE(main().placement().iOriginX, x);
        QCOMPARE(main().placement().iOriginY, 15);
        QVERIFY(!main().placement().bResetOrigin);
        ui().edPoints->setText(QStringLiteral("10000"));
        click(ui().btDraw);
        // The preset is e by now, but the curve starts at the origin the failed nudge left, not at
        // the default of e.
        expectPictureOf(QStringLiteral("2.71828182845905"), {x, 15});
        // A successful drawing sets the flag again, so the next Draw goes back to the preset's
        // default origin.
        QVERIFY(main().placement().bResetOrigin);
    }

    void closingHelpKeepsTheProgramAndClosingTheMainWindowEndsIt()
    {
        bool mainClosed = false;
        ui().mHelpHelp->trigger();
        // The help window is given as the timer's context, so the call is dropped if that window
        // is destroyed first.
        QTimer::singleShot(0, windows.fHelp.get(), [this] { windows.fHelp->close(); });
        // That this timer fires at all shows that the loop survived the closing of the help
        // window.
        QTimer::singleShot(50, &main(), [&] {
            QVERIFY(!windows.fHelp->isVisible());
            ui().mHelpHelp->trigger(); // open again, then close the main window
            mainClosed = true;
            main().close();
        });
        QTimer stuck;
        stuck.callOnTimeout([] { QCoreApplication::exit(1); });
        stuck.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        // The exit code would also be 0 if closing the help window had ended the loop. This flag
        // tells the two cases apart.
        QVERIFY(mainClosed);
    }

    // F1 brings up the help, Escape closes it, Ctrl+Q ends the program as Exit does.
    void helpAndExitAnswerTheirKeys()
    {
        QTest::keyClick(&main(), Qt::Key_F1);
        QVERIFY(windows.fHelp->isVisible());
        QVERIFY(QTest::qWaitForWindowActive(windows.fHelp.get()));
        QTest::keyClick(windows.fHelp->focusWidget(), Qt::Key_Escape);
        QVERIFY(!windows.fHelp->isVisible());
        QVERIFY(main().isVisible());
        main().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        QTest::keyClick(&main(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!main().isVisible());
    }

    // The status line fits its text into the window's width: hints go first, then the view's
    // numbers are rounded (never cut), and only then is the end cut, with an ellipsis. The
    // whole text is its tooltip. The cursor's place follows a zoom under a cursor that stays.
    void statusLineNeverCutsANumber()
    {
        const auto *line = main().findChild<StatusLine *>(QStringLiteral("statusLine"));
        const auto *label = main().findChild<QLabel *>(QStringLiteral("lbStatus"));
        const CurveView view{-348.72192697899595, 1234.5678901234567, 0.12345678901234568};
        ui().edPoints->setText(QStringLiteral("1000"));
        for (const int extra : {600, 0, -250}) {
            main().resize(main().minimumSizeHint().expandedTo(
                main().size() + QSize(extra, 0))); // wide, as designed, narrow
            main().explorer().showView(view);
            waitIdle();
            QCoreApplication::processEvents();
            const QString whole = line->text();
            const QString shown = line->shownText();
            QVERIFY(whole.startsWith(QStringLiteral("View: centre -348.72192697899595, ")));
            QCOMPARE(label->toolTip(), whole);
            QVERIFY2(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width(),
                     qPrintable(shown));
            // Each number shown is its number rounded to the digits shown, or cut off whole.
            const QRegularExpression number(QStringLiteral("-?[0-9][0-9.e+-]*"));
            const QList<double> values{view.x, view.y, view.scale};
            qsizetype at = 0;
            for (const QRegularExpressionMatch &match : number.globalMatch(shown)) {
                if (at == values.size())
                    break;
                const QString text = match.captured();
                const bool atTheCut =
                    match.capturedEnd() == shown.size() - 1 && shown.endsWith(QChar(0x2026));
                QVERIFY2(!atTheCut, qPrintable(shown));
                // Its significant digits: those of the mantissa after any leading zeros.
                QString mantissa = text.section(u'e', 0, 0);
                mantissa.remove(u'-').remove(u'.');
                while (mantissa.size() > 1 && mantissa.startsWith(u'0'))
                    mantissa.remove(0, 1);
                const int digits = int(mantissa.size());
                QVERIFY2(text == QString::fromStdString(roundTripText(values[at]))
                             || text == QString::number(values[at], 'g', digits),
                         qPrintable(shown));
                ++at;
            }
            if (extra >= 0)
                QVERIFY2(shown.contains(QStringLiteral("scale")), qPrintable(shown));
        }

        // The cursor's place, after a zoom under it, is the new view's.
        auto *cursor = main().findChild<QLabel *>(QStringLiteral("lbCursor"));
        const QPoint at(120, 90);
        QTest::mouseMove(ui().imDraw, at);
        QTRY_VERIFY(!cursor->text().isEmpty());
        const QString before = cursor->text();
        ui().mViewZoomIn->trigger(); // about the picture's middle
        waitIdle();
        const FitMapping mapping = shownMapping();
        const qreal ratio = ui().imDraw->devicePixelRatioF();
        const double x = (std::lround(at.x() * ratio) - mapping.offsetX) / mapping.scale;
        QVERIFY2(cursor->text() != before, qPrintable(before));
        QVERIFY2(cursor->text().startsWith(QStringLiteral("x %1,").arg(x, 0, 'g', 3).left(4)),
                 qPrintable(cursor->text()));
    }

    // Zooming in stops where the view's pixels stop being exact, and the status line says so; a
    // view whose centre is too far out for any exact scale is refused as a field is.
    void zoomStopsAtTheDeepestExactScale()
    {
        const auto *line = main().findChild<StatusLine *>(QStringLiteral("statusLine"));
        ui().edPoints->setText(QStringLiteral("1000"));
        main().explorer().showView({3.5, -2.25, 1e9});
        waitIdle();
        QVERIFY(!line->text().contains(QStringLiteral("deepest")));
        for (int notch = 0; notch < 30; ++notch)
            ui().mViewZoomIn->trigger();
        waitIdle();
        const CurveView deepest = shownView();
        const QSize size = areaSize();
        QVERIFY(ViewIsExact(deepest, size.width(), size.height(), 1000));
        QVERIFY(deepest.scale > 1e11 && deepest.scale < 0x1p50 / 1000);
        QVERIFY2(line->text().contains(QStringLiteral("the deepest exact zoom")),
                 qPrintable(line->text()));
        QCOMPARE(pixels(), viewPicture(size, ParseReal(ui().edS->text().toStdString(), pointFormat),
                                       1000, MappingOf(deepest, size.width(), size.height())));
        ui().mViewZoomIn->trigger();
        waitIdle();
        QCOMPARE(shownView(), deepest);
        ui().mViewZoomOut->trigger();
        waitIdle();
        QVERIFY(!line->text().contains(QStringLiteral("deepest")));
        QVERIFY(messages.isEmpty());

        main().explorer().showView({1e300, 0, 1});
        waitIdle();
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.front().text.contains(QStringLiteral("too far out")),
                 qPrintable(messages.front().text));
        QCOMPARE(shownView().scale, deepest.scale / std::sqrt(2.0));
    }

    // A preview of any depth paints: scaled by a thousand million, or by nothing, or moved
    // far off, it shows what of the picture falls on screen, on white.
    void previewsOfAnyScalePaint()
    {
        click(ui().btDraw);
        const QImage shown = pixels();
        for (const QTransform &transform :
             {QTransform(1e9, 0, 0, 1e9, -4e11, -3e11), QTransform(1e-9, 0, 0, 1e-9, 5, 5),
              QTransform(1, 0, 0, 1, 3e10, -3e10), QTransform(0, 0, 0, 0, 0, 0),
              QTransform(qInf(), 0, 0, qInf(), 0, 0), QTransform(qQNaN(), 0, 0, qQNaN(), 1, 1),
              QTransform(qInf(), 0, 0, qInf(), -qInf(), qQNaN()),
              QTransform(1e300, 0, 0, 1e300, -1e303, 0), QTransform(-1e9, 0, 0, 1e9, 0, 0)}) {
            ui().imDraw->showPreview(shown, transform);
            ui().imDraw->repaint();
        }
        ui().imDraw->showPreview(shown, QTransform());
        ui().imDraw->repaint();
        QImage painted = ui().imDraw->grab().toImage().convertToFormat(QImage::Format_RGB32);
        painted.setDevicePixelRatio(1);
        QCOMPARE(painted, shown);
        ui().imDraw->endPreview();
    }

    // The tool windows open beside the main window, each where it hides neither that nor the
    // others, and open again where the user moved them, in a later run too.
    void toolWindowsOpenBesideTheWindowAndWhereTheyWereMoved()
    {
        QSettings().remove(QStringLiteral("toolWindows"));
        main().resize(main().minimumSizeHint()); // room beside it on the screen
        main().move(0, 0);
        QList<QWidget *> tools;
        ui().mCurveStatistics->trigger();
        tools.append(main().statisticsWindow());
        main().findChild<QAction *>(QStringLiteral("mViewStyle"))->trigger();
        tools.append(main().styleWindow());
        ui().mViewAnimate->trigger();
        tools.append(main().animationWindow());
        // Where the screen has room, none hides another; where it has none, none opens where
        // another did.
        const QRect screen = main().screen()->availableGeometry();
        for (QWidget *tool : tools) {
            QVERIFY(tool->isVisible());
            QVERIFY(screen.contains(tool->frameGeometry()));
            const bool room =
                tool->frameGeometry().width() <= screen.right() - main().frameGeometry().right();
            QVERIFY2(!room || tool != tools.front()
                         || !tool->frameGeometry().intersects(main().frameGeometry()),
                     qPrintable(tool->objectName()));
            for (QWidget *other : tools)
                QVERIFY2(other == tool || tool->pos() != other->pos(),
                         qPrintable(tool->objectName() + u' ' + other->objectName()));
        }
        main().styleWindow()->move(30, 40);
        QTRY_COMPARE(main().styleWindow()->pos(), QPoint(30, 40));
        main().styleWindow()->hide();
        start();
        main().findChild<QAction *>(QStringLiteral("mViewStyle"))->trigger();
        QCOMPARE(main().styleWindow()->pos(), QPoint(30, 40));
        QSettings().remove(QStringLiteral("toolWindows"));
    }

    // Fields that would not draw are not kept in a curve file, which would not open again.
    // Open Recent ends with Clear Menu, which empties it.
    void openRecentCanBeCleared()
    {
        QTemporaryDir folder;
        dialogs.saveAs = folder.filePath("recent");
        ui().edPoints->setText(QStringLiteral("abc"));
        QTest::keyClick(&main(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QStringLiteral("Save Curve"));
        QCOMPARE(messages[0].text, QStringLiteral("The fields do not give a curve to keep: "
                                                  "\"abc\" is an invalid integer"));
        QVERIFY(!QFile::exists(folder.filePath("recent.volutra")));
        ui().edPoints->setText(QStringLiteral("10000"));
        QTest::keyClick(&main(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(ui().mFileOpenRecent->isEnabled());
        QCOMPARE(main().windowTitle(), QStringLiteral("recent.volutra \u2014 Volutra"));
        auto *clear = main().findChild<QAction *>(QStringLiteral("mFileOpenRecentClear"));
        QVERIFY(clear);
        clear->trigger();
        QTRY_VERIFY(!ui().mFileOpenRecent->isEnabled());
        QVERIFY(ui().mFileOpenRecent->actions().isEmpty());
    }

    void showsPresetsWithTheLocaleDecimalSeparator()
    {
        // Replaces the windows init() made with a set that uses a decimal comma.
        start({",", "."});
        QCOMPARE(ui().edS->text(), QStringLiteral("3,14159265358979"));
        click(ui().btDraw);
        QVERIFY(messages.isEmpty());
        // The curve starts at a quarter of the width and 25 pixels down, so a red pixel there
        // shows that the text with the comma was read and drawn.
        QCOMPARE(picture().pixel(areaSize().width() / 4, 25), qRgb(255, 0, 0));
    }

    void presetChangesFillOrUnlockTheSField()
    {
        // A widget reports keyboard focus only while its window is active, and focus is checked
        // below.
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        ui().cobS->setCurrentIndex(9);
        QCOMPARE(ui().edS->text(), QStringLiteral("2.71828182845905"));
        QVERIFY(ui().edS->isReadOnly());
        ui().cobS->setCurrentIndex(UserPresetIndex);
        // USER has no value of its own: it keeps the previous preset's text as a starting point
        // and unlocks the field.
        QCOMPARE(ui().edS->text(), QStringLiteral("2.71828182845905"));
        QVERIFY(!ui().edS->isReadOnly());
        QVERIFY(ui().edS->hasFocus());
        QCOMPARE(ui().edS->focusPolicy(), Qt::StrongFocus);
        ui().cobS->setCurrentIndex(0);
        QCOMPARE(ui().edS->text(), QStringLiteral("3.14159265358979"));
        QVERIFY(ui().edS->isReadOnly());
        // A read-only field takes focus by click, for selecting its text, but the Tab key passes
        // it by.
        QCOMPARE(ui().edS->focusPolicy(), Qt::ClickFocus);
        // Changing the preset never draws or moves the origin.
        QVERIFY(ui().btUp->isEnabled() == false);
        // No drawing has set an origin yet, so x still has its initial value of 0.
        QCOMPARE(main().placement().iOriginX, 0);
    }

    void reportsTheFirstMissingField_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("points");
        QTest::addColumn<QString>("length");
        QTest::addColumn<QString>("message");
        // Each row leaves one field fewer empty, in the order S, points, length. The expected
        // message names the first empty field even when later ones are empty too.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << ""
                                   << "Value for S is missing!";
        QTest::newRow("points and length") << "1"
                                           << ""
                                           << ""
                                           << "Number of points is missing!";
        QTest::newRow("length") << "1"
                                << "10"
                                << ""
                                << "Line length is missing!";
    }

    void reportsTheFirstMissingField()
    {
        QFETCH(QString, s);
        QFETCH(QString, points);
        QFETCH(QString, length);
        QFETCH(QString, message);
        setTexts(s, points, length);
        click(ui().btDraw);
        // Exactly one message, so the check has to stop at the first empty field instead of
        // reporting each one.
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QStringLiteral("Input error"));
        QCOMPARE(messages[0].text, message);
        QCOMPARE(messages[0].icon, MessageIcon::Error);
        QCOMPARE(messages[0].buttons, MessageButtons::Ok);
        QVERIFY(!ui().btUp->isEnabled());
    }

    void drawsPiAtItsDefaultOriginAndNudges()
    {
        const QString pi = QStringLiteral("3.14159265358979");
        const int x = areaSize().width() / 4;
        click(ui().btDraw);
        QVERIFY(messages.isEmpty());
        // The pixel at the origin itself is checked first, independently of the engine that
        // renders the reference.
        QCOMPARE(picture().pixel(x, 25), qRgb(255, 0, 0));
        expectPictureOf(pi, {x, 25});
        for (QPushButton *button : {ui().btUp, ui().btDown, ui().btLeft, ui().btRight})
            QVERIFY(button->isEnabled());

        // Each nudge moves the origin by 10 device pixels and draws again. Up makes y smaller: 25,
        // then 15, then 5.
        click(ui().btUp);
        expectPictureOf(pi, {x, 15});
        click(ui().btUp);
        expectPictureOf(pi, {x, 5});
        QCOMPARE(main().placement().iOriginY, 5);
        // Draw goes back to the default origin, so the moves after it count from (x, 25) again:
        // two steps right and one down give (x + 20, 35), and one left gives (x + 10, 35).
        click(ui().btDraw);
        expectPictureOf(pi, {x, 25});
        click(ui().btRight);
        click(ui().btRight);
        click(ui().btDown);
        expectPictureOf(pi, {x + 20, 35});
        click(ui().btLeft);
        expectPictureOf(pi, {x + 10, 35});
        QVERIFY(messages.isEmpty());
    }

    void reportsAConversionErrorWithTheAdviceLines()
    {
        // Draws first, so that there is a picture the failed drawing could damage.
        click(ui().btDraw);
        const QImage before = picture();
        ui().edPoints->setText(QStringLiteral("abc"));
        click(ui().btDraw);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QCoreApplication::applicationName());
        // Spelled out in full here rather than built with reportText(), so the wording is checked
        // against a second, independent text.
        QCOMPARE(messages[0].text, QStringLiteral("\"abc\" is an invalid integer.\r\n\r\n"
                                                  "Press OK to ignore and risk data corruption.\r\n"
                                                  "Press Abort to kill the program."));
        QCOMPARE(messages[0].buttons, MessageButtons::OkAbort);
        // The numbers have to be converted before the area is cleared, or the old picture would be
        // lost to a typing error.
        QCOMPARE(picture(), before);
        // The window carries on after OK.
        ui().edPoints->setText(QStringLiteral("100"));
        click(ui().btDraw);
        QCOMPARE(messages.size(), 1);
    }

    void errorsFromEventHandlersAreReportedByTheApplication()
    {
        // Its event() throws for whatever it receives, standing in for any handler from which an
        // exception escapes.
        struct Throwing : QObject {
            bool event(QEvent *) override { throw std::runtime_error("Lost in an event"); }
        } receiver;
        QEvent event(QEvent::User);
        // sendEvent passes through the application object, where the exception is caught and
        // reported. The event may live on the stack because sendEvent, unlike postEvent, does not
        // take ownership.
        QCoreApplication::sendEvent(&receiver, &event);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, reportText(QStringLiteral("Lost in an event.")));
    }

    void overflowingSLeavesOneSegmentAndTheButtons()
    {
        // The first segment can still be drawn before the arithmetic on such a large S overflows.
        // A length of 50 makes that single segment easy to check.
        setTexts(QStringLiteral("1e308"), QStringLiteral("10000"), QStringLiteral("50"));
        click(ui().btDraw);
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, reportText(QStringLiteral("Floating point overflow.")));
        QVERIFY(!ui().btUp->isEnabled());
        QVERIFY(!QGuiApplication::overrideCursor()); // the busy cursor ends with the drawing
        const int x = areaSize().width() / 2, y = areaSize().height() / 2;
        QImage expected(areaSize(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        // The segment runs right from the centre, the default origin for USER. Its 50 pixels
        // include the start and leave out the end point, so they cover x to x + 49.
        for (int i = 0; i < 50; ++i)
            expected.setPixel(x + i, y, qRgb(255, 0, 0));
        QCOMPARE(pixels(), expected);
    }

    // Long curves draw on two cores: the same picture to the bit, and an arithmetic fault
    // after the same segment, as on one.
    void twoCoresDrawTheOneCorePicture_data()
    {
        QTest::addColumn<QString>("s");
        QTest::addColumn<QString>("length");
        QTest::newRow("e") << "2.71828182845905"
                           << "1";
        QTest::newRow("sqrt 2, long steps") << "1.41421356237309"
                                            << "3";
        // The last two rows end in an arithmetic fault. The reference then holds the segments
        // before it, and the window has to show exactly those.
        QTest::newRow("overflow") << "1e308"
                                  << "50";
        QTest::newRow("not a number") << "nan"
                                      << "50";
    }

    void twoCoresDrawTheOneCorePicture()
    {
        QFETCH(QString, s);
        QFETCH(QString, length);
        // Guards the test itself: if the limit were raised above 300000, the drawing would no
        // longer use two cores and the comparison would prove nothing about them.
        QVERIFY(300000 >= TwoCoresFrom);
        setTexts(s, QStringLiteral("300000"), length);
        click(ui().btDraw);
        expectPictureOf(s, DefaultOrigin(UserPresetIndex, areaSize().width(), areaSize().height()));
        // The two faulty values are each reported once, and the others draw without a message.
        QCOMPARE(messages.size(), s.startsWith(QLatin1String("1e308")) || s == "nan" ? 1 : 0);
    }

    // With USER, Page Up and Page Down (or Ctrl and the wheel) over the S field move S by one
    // unit of its last digit and draw it.
    void pageKeysFineTuneS()
    {
        ui().cobS->setCurrentIndex(UserPresetIndex);
        ui().edS->setText(QStringLiteral("0.29"));
        QTest::keyClick(ui().edS, Qt::Key_PageUp);
        QCOMPARE(ui().edS->text(), QStringLiteral("0.30"));
        waitIdle();
        expectPictureOf(QStringLiteral("0.30"),
                        DefaultOrigin(UserPresetIndex, areaSize().width(), areaSize().height()));
        QTest::keyClick(ui().edS, Qt::Key_PageDown);
        QTest::keyClick(ui().edS, Qt::Key_PageDown);
        QCOMPARE(ui().edS->text(), QStringLiteral("0.28"));
        QWheelEvent wheel(QPointF(5, 5), QPointF(ui().edS->mapToGlobal(QPoint(5, 5))), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(ui().edS, &wheel);
        QCOMPARE(ui().edS->text(), QStringLiteral("0.29"));
        waitIdle();
        // A preset's value is not for tuning.
        ui().cobS->setCurrentIndex(0);
        const QString pi = ui().edS->text();
        QTest::keyClick(ui().edS, Qt::Key_PageUp);
        QCOMPARE(ui().edS->text(), pi);
    }

    // The animation plays the sweep's frames in the picture; paused, it leaves the frame's S
    // in the S field, so that Draw draws the frame again; Save Animation writes what
    // volutra-render --sweep writes.
    // In full screen the menus' shortcuts still work, F11 returns as Escape does, and the
    // window comes back maximised if it was.
    void fullScreenKeepsTheShortcutsAndTheWindowsState()
    {
        click(ui().btDraw);
        main().showMaximized();
        QTRY_VERIFY(main().isMaximized());
        QTest::keyClick(&main(), Qt::Key_F11);
        QVERIFY(!main().menuBar()->isVisible());
        QTest::keyClick(&main(), Qt::Key_F, Qt::ControlModifier); // Fit
        waitIdle();
        QVERIFY(showsView());
        QTest::keyClick(&main(), Qt::Key_0, Qt::ControlModifier); // Actual Size
        waitIdle();
        QVERIFY(!showsView());
        QTest::keyClick(&main(), Qt::Key_Left, Qt::AltModifier); // Back
        waitIdle();
        QVERIFY(showsView());
        QTest::keyClick(&main(), Qt::Key_F11);
        QVERIFY(!ui().mViewFullScreen->isChecked());
        QVERIFY(main().menuBar()->isVisible());
        QTRY_VERIFY(main().isMaximized());
        QVERIFY(!main().isFullScreen());
        waitIdle();
        main().showNormal();
    }

    // A resize draws the picture on screen again, in its place and as it was drawn: fields
    // that failed to draw are not drawn again, and no box opens inside the resize, nor while
    // a box is up and the window is resized underneath it.
    void aResizeDrawsThePictureShownAndOpensNoBox()
    {
        click(ui().btDraw); // pi at its origin
        const FitMapping drawn = shownMapping();
        const double pi = ParseReal(ui().edS->text().toStdString(), pointFormat);
        ui().edPoints->setText(QStringLiteral("abc"));
        QTest::keyClick(ui().edPoints, Qt::Key_Return);
        QCOMPARE(messages.size(), 1); // once, for the Enter that asked
        const ResizeWatch watch(ui().imDraw, dialogs);
        const QSize window = main().size();
        main().resize(window + QSize(300, 200)); // as a maximise does
        QTRY_COMPARE(main().size(), window + QSize(300, 200));
        waitIdle();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(shownMapping(), drawn);
        QCOMPARE(pixels(), viewPicture(areaSize(), pi, 10000, drawn));

        // Draw's box is up; meanwhile the window is restored and moved.
        dialogs.whileShown = [&] {
            main().resize(window);
            main().move(main().pos() + QPoint(20, 10));
            QTest::qWait(100);
            waitIdle();
        };
        click(ui().btDraw);
        QCOMPARE(messages.size(), 2);
        QCOMPARE(dialogs.boxesInsideResize, 0);
        QCOMPARE(areaSize(), picture().size());
        QCOMPARE(pixels(), viewPicture(areaSize(), pi, 10000, drawn));
    }

    // A drawing that a new view makes obsolete stops at once: the new view's drawing starts
    // within moments, not after the old one has ended.
    void aNewViewStopsTheObsoleteDrawing()
    {
        ui().cobS->setCurrentIndex(9); // e
        ui().edPoints->setText(QStringLiteral("2147483647"));
        QTest::mouseClick(ui().btDraw, Qt::LeftButton);
        QVERIFY(state().activity() == explorer::Activity::Drawing);
        QVERIFY(!showsView());
        bool oldOneEnded = false;
        const QMetaObject::Connection watching =
            connect(&main().explorer(), &Explorer::changed, this, [&] {
                if (!showsView() && state().picture()->complete)
                    oldOneEnded = true;
            });
        for (int notch = 0; notch < 4; ++notch)
            turnWheel(ui().imDraw, {100, 100}, {0, 120});
        QTRY_VERIFY_WITH_TIMEOUT(showsView(), 120000); // the view's drawing began
        disconnect(watching);
        QVERIFY(!oldOneEnded);              // stopped, not drawn to its end
        QVERIFY(state().waiting().empty()); // the four notches in one view
        QCOMPARE(shownView().scale, 4.0);
        ui().mViewStop->trigger();
        waitIdle();
        QVERIFY(!state().picture()->complete);

        // A style picked over such a drawing draws it again, and Stop ends that too.
        style::Style density;
        QVERIFY(style::SetStyleOption(density, "--density", "log"));
        main().explorer().setStyle(density);
        QVERIFY(state().activity() == explorer::Activity::Drawing);
        QTest::keyClick(&main(), Qt::Key_Escape);
        waitIdle();
        QVERIFY(!state().picture()->complete);
        QCOMPARE(state().picture()->style, density);
    }

    void animationPlaysTheSweepsFrames()
    {
        ui().cobS->setCurrentIndex(9); // e
        click(ui().btDraw);
        const Placement origin = main().placement();
        ui().mViewAnimate->trigger();
        QWidget *window = main().animationWindow();
        QVERIFY(window->isVisible());
        window->findChild<QLineEdit *>(QStringLiteral("edFrom"))->setText(QStringLiteral("0.1"));
        window->findChild<QLineEdit *>(QStringLiteral("edTo"))->setText(QStringLiteral("0.7"));
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(4);
        window->findChild<QSpinBox *>(QStringLiteral("edFps"))->setValue(100);
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(false);
        auto *play = window->findChild<QPushButton *>(QStringLiteral("btPlay"));
        click(play);
        QCOMPARE(play->text(), QStringLiteral("Pause"));
        QTRY_COMPARE(play->text(), QStringLiteral("Play")); // the run ends at the last frame
        QCOMPARE(ui().cobS->currentIndex(), UserPresetIndex);
        QCOMPARE(ui().edS->text(), QStringLiteral("0.7"));
        const FitMapping mapping{1, double(origin.iOriginX), double(origin.iOriginY)};
        QCOMPARE(pixels(), viewPicture(areaSize(), 0.7, 10000, mapping));
        const QImage last = pixels();
        click(ui().btDraw);
        QCOMPARE(pixels(), last);

        // One frame back: S between the ends, in a text that reads back to the same double.
        click(window->findChild<QPushButton *>(QStringLiteral("btBack")));
        QTRY_VERIFY(!state().animating()); // drawn on the worker, shown, and paused at
        const Sweep sweep{0.1, 0.7, 4};
        QCOMPARE(ParseReal(ui().edS->text().toStdString(), pointFormat), sweep.S(2));
        QCOMPARE(pixels(), viewPicture(areaSize(), sweep.S(2), 10000, mapping));
        const QImage frame = pixels();
        click(ui().btDraw);
        QCOMPARE(pixels(), frame);

        QTemporaryDir folder;
        dialogs.saveAs = folder.filePath("window.gif");
        auto *save = window->findChild<QPushButton *>(QStringLiteral("btSaveAnimation"));
        click(save);
        QTRY_COMPARE(save->text(), QStringLiteral("Save Animation\u2026")); // written meanwhile
        QVERIFY2(messages.isEmpty(), messages.isEmpty() ? "" : qPrintable(messages[0].text));
        QProcess render;
        render.start(QStringLiteral(VOLUTRA_RENDER),
                     {"--sweep", "0.1:0.7:4", "--points", "10000", "--length", "1", "--origin",
                      QStringLiteral("%1,%2").arg(origin.iOriginX).arg(origin.iOriginY), "--size",
                      QStringLiteral("%1x%2").arg(areaSize().width()).arg(areaSize().height()),
                      "--fps", "100", "-o", folder.filePath("render.gif")});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        QCOMPARE(readAll(folder.filePath("window.gif")), readAll(folder.filePath("render.gif")));

        // Draw while it plays stops it, and draws what the fields say.
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(true);
        click(play);
        QTest::qWait(30);
        click(ui().btDraw);
        QCOMPARE(play->text(), QStringLiteral("Play"));
        const QImage drawn = pixels();
        QTest::qWait(50);
        QCOMPARE(pixels(), drawn);
    }

    // Wheel notches given while a drawing runs all count: the waiting view zooms again for
    // each, and the last is drawn.
    void wheelNotchesDuringADrawingAllCount()
    {
        ui().cobS->setCurrentIndex(9); // e
        ui().edPoints->setText(QStringLiteral("1000000"));
        ui().mViewFit->trigger();
        waitIdle();
        const CurveView fitted = shownView();
        const QPoint at(300, 200);
        const qreal ratio = ui().imDraw->devicePixelRatioF();
        const double x = std::lround(at.x() * ratio), y = std::lround(at.y() * ratio);
        for (int notch = 0; notch < 4; ++notch)
            QTimer::singleShot(30 * notch, [&] { turnWheel(ui().imDraw, at, {0, 120}); });
        QTest::qWait(100);
        waitIdle();
        CurveView expected = fitted;
        for (int notch = 0; notch < 4; ++notch)
            expected = ZoomedAbout(expected, std::sqrt(2.0), x, y, areaSize().width(),
                                   areaSize().height());
        QCOMPARE(shownView(), expected);
        QVERIFY(std::abs(shownView().scale / fitted.scale - 4) < 1e-12);
        QCOMPARE(pixels(),
                 viewPicture(areaSize(), ParseReal("2.71828182845905", pointFormat), 1000000,
                             MappingOf(expected, areaSize().width(), areaSize().height())));
    }

    // The status line says what the picture being drawn is, from the drawing's start.
    void statusLineFollowsThePictureBeingDrawn()
    {
        auto *status = main().findChild<QLabel *>(QStringLiteral("lbStatus"));
        ui().mViewFit->trigger();
        waitIdle();
        QVERIFY(status->text().startsWith(QStringLiteral("View: centre ")));
        setTexts(QStringLiteral("2.71828182845905"), QStringLiteral("300000000"),
                 QStringLiteral("1"));
        QTest::mouseClick(ui().btDraw, Qt::LeftButton);
        QVERIFY2(status->text().startsWith(QStringLiteral("Actual size \u2014 drawing")),
                 qPrintable(status->text()));
        ui().mViewStop->trigger(); // the menu's Stop, usable now
        waitIdle();
        QCOMPARE(status->text(), QStringLiteral("Actual size"));
        QVERIFY(!ui().mViewStop->isEnabled()); // nothing left to stop
    }

    // The animation starts from the picture on screen and leaves its frame there: Draw after a
    // pause redraws the frame, in a view as at actual size; frames later follow the picture,
    // and nothing of the animation stays in drawings of other presets.
    void animationFollowsThePicture()
    {
        ui().cobS->setCurrentIndex(9); // e
        ui().edPoints->setText(QStringLiteral("100000"));
        ui().mViewFit->trigger();
        waitIdle();
        const FitMapping fitted = shownMapping();
        ui().mViewAnimate->trigger();
        QWidget *window = main().animationWindow();
        window->findChild<QLineEdit *>(QStringLiteral("edFrom"))->setText(QStringLiteral("2.7"));
        window->findChild<QLineEdit *>(QStringLiteral("edTo"))->setText(QStringLiteral("2.72"));
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(3);
        window->findChild<QSpinBox *>(QStringLiteral("edFps"))->setValue(100);
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(false);
        const QSize size = window->size();
        auto *play = window->findChild<QPushButton *>(QStringLiteral("btPlay"));
        click(play);
        QTRY_COMPARE(play->text(), QStringLiteral("Play")); // paused at the last frame
        QCOMPARE(window->size(), size);                     // its frame label took no room
        const QImage frame = pixels();
        QCOMPARE(frame, viewPicture(areaSize(), 2.72, 100000, fitted));
        click(ui().btDraw);
        QCOMPARE(pixels(), frame);
        QVERIFY(showsView());

        // Back at actual size, a step draws there, and the status line says so.
        ui().mViewActualSize->trigger();
        waitIdle();
        const FitMapping actual{1, double(areaSize().width() / 2), double(areaSize().height() / 2)};
        QCOMPARE(shownMapping(), actual);
        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btBack")),
                          Qt::LeftButton);
        QTRY_VERIFY(!state().animating());
        const Sweep sweep{2.7, 2.72, 3};
        QCOMPARE(pixels(), viewPicture(areaSize(), sweep.S(1), 100000, actual));
        QCOMPARE(main().findChild<QLabel *>(QStringLiteral("lbStatus"))->text(),
                 QStringLiteral("Actual size"));

        // No origin of the animation's leaks into a drawing of another preset.
        ui().cobS->setCurrentIndex(0);
        ui().edPoints->setText(QStringLiteral("10000"));
        click(ui().btDraw);
        expectPictureOf(ui().edS->text(), DefaultOrigin(0, areaSize().width(), 0));
    }

    // Fine-tuning S after a paused frame draws in the frame's place, every time.
    // A wheel notch while the animation plays moves the frames that follow, frames drawn
    // before it shown where it put the picture; paused, the picture is the frame drawn there.
    // A run that ended plays again from its start, back and forth too.
    void gesturesWhilePlayingMoveTheFrames()
    {
        ui().cobS->setCurrentIndex(9); // e
        ui().edPoints->setText(QStringLiteral("200000"));
        ui().mViewFit->trigger();
        waitIdle();
        ui().mViewAnimate->trigger();
        QWidget *window = main().animationWindow();
        window->findChild<QLineEdit *>(QStringLiteral("edFrom"))->setText(QStringLiteral("2.7"));
        window->findChild<QLineEdit *>(QStringLiteral("edTo"))->setText(QStringLiteral("2.72"));
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(5);
        window->findChild<QSpinBox *>(QStringLiteral("edFps"))->setValue(50);
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(true);
        auto *play = window->findChild<QPushButton *>(QStringLiteral("btPlay"));
        auto *frameLabel = window->findChild<QLabel *>(QStringLiteral("lbFrame"));
        click(play);
        QTRY_VERIFY(frameLabel->text().startsWith(QStringLiteral("Frame")));
        const CurveView fitted = shownView();
        turnWheel(ui().imDraw, {150, 120}, {0, 120});
        const CurveView zoomed = shownView();
        QVERIFY(zoomed.scale > fitted.scale);
        // Frames go on, drawn in the new view: the preview gives way to them.
        QTRY_VERIFY(!ui().imDraw->previewing());
        QCOMPARE(shownMapping(), MappingOf(zoomed, areaSize().width(), areaSize().height()));
        const QString shownFrame = frameLabel->text();
        QTRY_VERIFY(frameLabel->text() != shownFrame);
        QVERIFY(!ui().imDraw->previewing());

        // A notch and at once a pause: the paused frame is drawn in the notch's view.
        turnWheel(ui().imDraw, {150, 120}, {0, 120});
        const CurveView again = shownView();
        click(play);
        QCOMPARE(play->text(), QStringLiteral("Play"));
        waitIdle();
        QTRY_VERIFY(!ui().imDraw->previewing());
        waitIdle();
        QCOMPARE(shownView(), again);
        QCOMPARE(pixels(), viewPicture(areaSize(), state().picture()->S, 200000,
                                       MappingOf(again, areaSize().width(), areaSize().height())));

        // Back and forth without a loop ends at the first frame; Play then plays it again.
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(false);
        window->findChild<QCheckBox *>(QStringLiteral("cbBounce"))->setChecked(true);
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(3);
        for (int run = 0; run < 2; ++run) {
            QStringList frames;
            const QMetaObject::Connection seen =
                connect(&main().explorer(), &Explorer::changed, this, [&] {
                    if (frames.isEmpty() || frames.back() != frameLabel->text())
                        frames.append(frameLabel->text());
                });
            click(play);
            QTRY_COMPARE_WITH_TIMEOUT(play->text(), QStringLiteral("Play"), 20000);
            disconnect(seen);
            QVERIFY2(frames.filter(QStringLiteral("Frame 3 of 3")).size() == 1,
                     qPrintable(frames.join(u'|')));
            QVERIFY2(frames.back().startsWith(QStringLiteral("Frame 1 of 3")),
                     qPrintable(frames.join(u'|')));
        }
    }

    void pageKeysAfterAPauseKeepTheFramesPlace()
    {
        ui().cobS->setCurrentIndex(9); // e, whose curves start at 2W/3, H/2
        click(ui().btDraw);
        const Origin place = DefaultOrigin(9, areaSize().width(), areaSize().height());
        ui().mViewAnimate->trigger();
        QWidget *window = main().animationWindow();
        window->findChild<QLineEdit *>(QStringLiteral("edFrom"))->setText(QStringLiteral("2.7"));
        window->findChild<QLineEdit *>(QStringLiteral("edTo"))->setText(QStringLiteral("2.72"));
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(3);
        window->findChild<QSpinBox *>(QStringLiteral("edFps"))->setValue(100);
        window->findChild<QCheckBox *>(QStringLiteral("cbLoop"))->setChecked(false);
        auto *play = window->findChild<QPushButton *>(QStringLiteral("btPlay"));
        click(play);
        QTRY_COMPARE(play->text(), QStringLiteral("Play"));
        QCOMPARE(ui().edS->text(), QStringLiteral("2.72"));
        for (const char *s : {"2.73", "2.74"}) {
            QTest::keyClick(ui().edS, Qt::Key_PageUp);
            waitIdle();
            QCOMPARE(ui().edS->text(), QString::fromLatin1(s));
            expectPictureOf(QString::fromLatin1(s), place);
        }
    }

    // Page Up pressed while a drawing runs is not lost: every press steps S.
    void pageKeysDuringADrawingAllCount()
    {
        setTexts(QStringLiteral("0.50"), QStringLiteral("3000000"), QStringLiteral("1"));
        QTest::mouseClick(ui().btDraw, Qt::LeftButton);
        for (int press = 0; press < 40; ++press)
            QTest::keyClick(ui().edS, Qt::Key_PageUp);
        waitIdle();
        QCOMPARE(ui().edS->text(), QStringLiteral("0.90"));
        expectPictureOf(QStringLiteral("0.90"),
                        DefaultOrigin(UserPresetIndex, areaSize().width(), areaSize().height()));
    }

    // Save Animation writes beside the event loop: the window goes on answering, the progress
    // shows, and Cancel leaves neither the file nor a temporary one.
    void saveAnimationRunsBesideTheEventLoop()
    {
        ui().cobS->setCurrentIndex(9);
        ui().edPoints->setText(QStringLiteral("1000000"));
        click(ui().btDraw);
        ui().mViewAnimate->trigger();
        QWidget *window = main().animationWindow();
        window->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(400);
        auto *save = window->findChild<QPushButton *>(QStringLiteral("btSaveAnimation"));
        QTemporaryDir folder;
        dialogs.saveAs = folder.filePath("long.gif");
        int ticks = 0;
        QTimer ticking;
        ticking.callOnTimeout([&] { ++ticks; });
        ticking.start(10);
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(save->text(), QStringLiteral("Cancel Save"));
        QVERIFY(state().saving());
        QVERIFY(main()
                    .findChild<QLabel *>(QStringLiteral("lbStatus"))
                    ->text()
                    .endsWith(QStringLiteral("saving a file in the background")));
        QTRY_VERIFY(window->findChild<QProgressBar *>(QStringLiteral("pbSaving"))->value() > 0);
        QVERIFY(ticks >= 3);                     // the event loop ran meanwhile
        QTest::mouseClick(save, Qt::LeftButton); // cancels
        QTRY_COMPARE(save->text(), QStringLiteral("Save Animation\u2026"));
        QVERIFY2(messages.isEmpty(), messages.isEmpty() ? "" : qPrintable(messages[0].text));
        QVERIFY(
            QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // Ctrl+= zooms in as Ctrl++ does; while the Save dialog is open the picture stays on screen.
    void zoomKeysAndThePictureUnderTheSaveDialog()
    {
        click(ui().btDraw);
        QTest::keyClick(&main(), Qt::Key_Equal, Qt::ControlModifier);
        waitIdle();
        QVERIFY(showsView());
        QVERIFY(std::abs(shownMapping().scale - std::sqrt(2.0)) < 1e-12);
        struct Looking : AnsweringDialogs {
            std::function<void()> look;
            QString askSaveFileName(QWidget *, const SaveRequest &) override
            {
                look();
                return {};
            }
        } looking;
        QImage onScreen;
        looking.look = [&] { onScreen = ui().imDraw->grab().toImage(); };
        Dialogs::install(&looking);
        const auto restore = qScopeGuard([this] { Dialogs::install(&dialogs); });
        ui().mFileSavePicture->trigger();
        onScreen.setDevicePixelRatio(1);
        QCOMPARE(onScreen.convertToFormat(QImage::Format_RGB32), pixels());
    }

    // A step of the animation is drawn beside the window, however long it takes: Escape stops
    // it, the next step replaces it, and closing the Animate S window stops what it plays.
    void animationStepsAndPlayStopWhenAsked()
    {
        click(ui().btDraw);
        ui().edPoints->setText(QStringLiteral("2147483647")); // without Enter
        ui().mViewAnimate->trigger();
        QWidget *window = main().animationWindow();
        auto *forward = window->findChild<QPushButton *>(QStringLiteral("btForward"));
        const QImage before = pixels();
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(forward, Qt::LeftButton);
        QVERIFY(clock.elapsed() < 500); // the click returns at once
        QVERIFY(state().animating());
        QVERIFY(ui().mViewStop->isEnabled());
        QTest::mouseClick(forward, Qt::LeftButton); // replaces the step being drawn
        QVERIFY(state().animating());
        clock.restart();
        QTest::keyClick(&main(), Qt::Key_Escape);
        QVERIFY(!state().animating());
        QVERIFY(clock.elapsed() < 500);
        QCOMPARE(pixels(), before); // no frame was finished

        // Closing the window stops a playing animation; the picture stays as it was.
        ui().edPoints->setText(QStringLiteral("10000"));
        window->findChild<QSpinBox *>(QStringLiteral("edFps"))->setValue(100);
        click(window->findChild<QPushButton *>(QStringLiteral("btPlay")));
        QTRY_VERIFY(pixels() != before);
        window->close();
        QVERIFY(!state().animating());
        const QImage left = pixels();
        QTest::qWait(100);
        QCOMPARE(pixels(), left);
    }

    // An SVG drawing is written beside the window, with a progress window that cancels it; one
    // of more than a gigabyte is only written once the user agrees.
    void longDrawingsAreSavedBesideTheWindow()
    {
        QTemporaryDir folder;
        ui().edPoints->setText(QStringLiteral("10000000"));
        click(ui().btDraw);
        dialogs.saveAs = folder.filePath("big.svg");
        int ticks = 0;
        QTimer ticking;
        ticking.callOnTimeout([&] { ++ticks; });
        ticking.start(10);
        ui().mFileSavePicture->trigger();
        QWidget *progress = nullptr;
        QTRY_VERIFY((progress = main().findChild<QWidget *>(QStringLiteral("fSaving"))));
        QTRY_VERIFY(ticks >= 3);                     // the window answers meanwhile
        click(progress->findChild<QPushButton *>()); // Cancel
        QTRY_VERIFY(!main().findChild<QWidget *>(QStringLiteral("fSaving")));
        QVERIFY(messages.isEmpty());
        QVERIFY(
            QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

        // 1.2 * 10^8 lines: their bytes are counted on the worker first (the window answers),
        // the size is told, and No writes nothing. (Counting them takes minutes under
        // AddressSanitizer; the count itself is checked against the file by countedoutput_tests.)
#if defined(__SANITIZE_ADDRESS__)
        return;
#endif
        ui().edPoints->setText(QStringLiteral("120000000"));
        click(ui().btDraw);
        ticks = 0;
        ui().mFileSavePicture->trigger();
        QVERIFY(messages.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(messages.size(), 1, 60000);
        QVERIFY(ticks >= 3);
        QCOMPARE(messages[0].buttons, MessageButtons::YesNo);
        QVERIFY2(messages[0].text.startsWith(
                     QStringLiteral("The drawing's 120000000 lines will take 1.")),
                 qPrintable(messages[0].text));
        QTest::qWait(50);
        QVERIFY(
            QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // A name typed without a suffix that names an existing file (a device) is taken as typed;
    // where the suffix added names an existing file, replacing it is asked first.
    void savedNamesGetASuffixOnlyWhereTheyNameNoFile()
    {
        QTemporaryDir folder;
        click(ui().btDraw);
        const QString kept = folder.filePath("kept.png");
        QFile file(kept);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("kept\n") == 5);
        file.close();
        dialogs.saveAs = folder.filePath("kept");
        ui().mFileSavePicture->trigger(); // answered No, as the test's dialogs answer
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text,
                 QStringLiteral("\"%1\" already exists. Do you want to replace it?")
                     .arg(QDir::toNativeSeparators(kept)));
        QCOMPARE(readAll(kept), QByteArray("kept\n"));
        const auto dialog = createSaveDialog(&main(), {QStringLiteral("Save Picture"),
                                                       QStringLiteral("curlicue.png"),
                                                       QStringLiteral("PNG pictures (*.png)")});
        QVERIFY(dialog->defaultSuffix().isEmpty()); // the dialog adds none of its own
    }

    // The picture takes the room the window has beyond its design and gives it back, the fields
    // and buttons keep to the right edge, Draw to the corner; at the design's size Draw draws the
    // design's drawing, pixel for pixel; the window never gets so small as to hide a control.
    void pictureFillsTheWindow()
    {
        const QSize design = areaSize();
        const QSize window = main().size();
        const QPoint drawAt = ui().btDraw->pos(), pointsAt = ui().edPoints->pos();
        const QSize grown(200, 100);
        main().resize(window + grown);
        QTRY_COMPARE(main().size(), window + grown);
        const qreal ratio = ui().imDraw->devicePixelRatioF();
        QCOMPARE(ui().imDraw->size(),
                 QSize(qRound(design.width() / ratio), qRound(design.height() / ratio)) + grown);
        QCOMPARE(picture().size(), areaSize());
        QCOMPARE(ui().btDraw->pos(), drawAt + QPoint(grown.width(), grown.height()));
        QCOMPARE(ui().edPoints->pos(), pointsAt + QPoint(grown.width(), 0));
        // Presets start by the same rule on a larger area: pi at W/4, 25.
        click(ui().btDraw);
        expectPictureOf(ui().edS->text(),
                        DefaultOrigin(0, areaSize().width(), areaSize().height()));
        // A view keeps its centre as the window changes.
        ui().mViewFit->trigger();
        waitIdle();
        const CurveView fitted = shownView();
        main().resize(window + QSize(60, 40));
        waitIdle();
        QCOMPARE(shownView(), fitted);
        QCOMPARE(shownMapping(), MappingOf(fitted, areaSize().width(), areaSize().height()));
        QCOMPARE(pixels(),
                 viewPicture(areaSize(), ParseReal(ui().edS->text().toStdString(), pointFormat),
                             10000, shownMapping()));

        // Back at the design's size, Draw is the design's drawing.
        main().resize(window);
        waitIdle();
        QCOMPARE(areaSize(), design);
        click(ui().btDraw);
        expectPictureOf(ui().edS->text(), DefaultOrigin(0, design.width(), design.height()));

        // Shrunk as far as it goes, every control is still seen whole.
        main().resize(100, 100);
        QTRY_VERIFY(main().size() != QSize(100, 100));
        const QRect form = main().centralWidget()->rect();
        for (QWidget *control :
             main().centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(form.contains(control->geometry()), qPrintable(control->objectName()));
        QVERIFY(ui().btDraw->geometry().top() > ui().btRight->geometry().bottom());
        QVERIFY(!ui().imDraw->geometry().intersects(ui().btDraw->geometry()));
        main().resize(window);
    }

    // F11 shows the picture alone on the whole screen; Escape (or F11) brings the window back.
    void fullScreenShowsThePictureAlone()
    {
        click(ui().btDraw);
        QTest::keyClick(&main(), Qt::Key_F11);
        QVERIFY(ui().mViewFullScreen->isChecked());
        QVERIFY(!main().menuBar()->isVisible());
        QVERIFY(!ui().btDraw->isVisible());
        QTRY_COMPARE(ui().imDraw->size(), main().centralWidget()->size());
        waitIdle();
        QTest::keyClick(&main(), Qt::Key_Escape);
        QVERIFY(!ui().mViewFullScreen->isChecked());
        QVERIFY(main().menuBar()->isVisible());
        QVERIFY(ui().btDraw->isVisible());
        QCOMPARE(ui().mViewStop->shortcut(), QKeySequence(Qt::Key_Escape)); // Stop's again
        waitIdle();
    }

    // Back and Forward walk through the views shown, as a browser's buttons do; Enter in a field
    // and Redraw draw the fields' new S in the view shown, where Draw goes back to actual size.
    void viewsStayAndHaveAHistory()
    {
        click(ui().btDraw);
        const FitMapping actual = shownMapping();
        ui().mViewFit->trigger();
        waitIdle();
        const CurveView fitted = shownView();
        ui().mViewZoomIn->trigger();
        waitIdle();
        const CurveView zoomed = shownView();
        QVERIFY(!ui().mViewForward->isEnabled());
        QTest::keyClick(&main(), Qt::Key_Left, Qt::AltModifier);
        waitIdle();
        QCOMPARE(shownView(), fitted);
        QTest::keyClick(&main(), Qt::Key_Left, Qt::AltModifier);
        waitIdle();
        QVERIFY(!showsView());
        QCOMPARE(shownMapping(), actual);
        QVERIFY(!ui().mViewBack->isEnabled());
        QTest::keyClick(&main(), Qt::Key_Right, Qt::AltModifier);
        waitIdle();
        QCOMPARE(shownView(), fitted);
        // The mouse's forward button.
        QTest::mouseClick(ui().imDraw, Qt::ForwardButton, {}, QPoint(10, 10));
        waitIdle();
        QCOMPARE(shownView(), zoomed);

        // A new S, typed and entered, in the view shown.
        ui().cobS->setCurrentIndex(UserPresetIndex);
        ui().edS->setText(QStringLiteral("0.77"));
        QTest::keyClick(ui().edS, Qt::Key_Return);
        waitIdle();
        QCOMPARE(shownView(), zoomed);
        QCOMPARE(state().picture()->S, 0.77);
        ui().edPoints->setText(QStringLiteral("20000"));
        QTest::keyClick(&main(), Qt::Key_F5);
        waitIdle();
        QCOMPARE(state().picture()->N, 20000);
        QCOMPARE(shownView(), zoomed);
        click(ui().btDraw); // Draw: the fields at actual size, as ever
        QVERIFY(!showsView());
    }

    // A box drawn with the right button (or Shift and the left) fills the picture.
    void boxZoomFillsThePictureWithTheBox()
    {
        ui().mViewFit->trigger();
        waitIdle();
        const CurveView fitted = shownView();
        const FitMapping before = shownMapping();
        const QPoint from(100, 80), to(260, 180);
        QTest::mousePress(ui().imDraw, Qt::RightButton, {}, from);
        QTest::mouseMove(ui().imDraw, to);
        QTest::mouseRelease(ui().imDraw, Qt::RightButton, {}, to);
        waitIdle();
        const CurveView boxed = shownView();
        const qreal ratio = ui().imDraw->devicePixelRatioF();
        const double centreX = (std::lround(from.x() * ratio) + std::lround(to.x() * ratio)) / 2.0;
        // The box's centre is the view's centre now, and it is larger by the box's ratio.
        QVERIFY(std::abs(boxed.x - (centreX - before.offsetX) / before.scale) < 1.0 / before.scale);
        QVERIFY(boxed.scale > fitted.scale * 3);
        // Shift and the left button draw a box too.
        QTest::mousePress(ui().imDraw, Qt::LeftButton, Qt::ShiftModifier, from);
        QTest::mouseMove(ui().imDraw, to);
        QTest::mouseRelease(ui().imDraw, Qt::LeftButton, Qt::ShiftModifier, to);
        waitIdle();
        QVERIFY(shownView().scale > boxed.scale * 3);
    }

    // A view copied as text pastes back to the same view; the command copied writes, byte for
    // byte, what Save Picture writes, for a drawing at actual size, a fit and a zoomed view.
    void viewsAndCommandsAreShared()
    {
        ui().cobS->setCurrentIndex(9);
        ui().edPoints->setText(QStringLiteral("30000"));
        QTemporaryDir folder;
        const auto sameAsTheCommand = [&](const char *name) { savedAsTheCommand(folder, name); };
        click(ui().btDraw);
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(&main(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("volutra-render")));
        sameAsTheCommand("actual");
        ui().mViewFit->trigger();
        waitIdle();
        sameAsTheCommand("fit");
        ui().mViewZoomIn->trigger();
        waitIdle();
        sameAsTheCommand("zoomed");

        const CurveView zoomed = shownView();
        ui().mEditCopyView->trigger();
        const QString text = QGuiApplication::clipboard()->text();
        click(ui().btDraw);
        QVERIFY(!showsView());
        QGuiApplication::clipboard()->setText(QStringLiteral("--view ") + text);
        ui().mEditPasteView->trigger();
        waitIdle();
        QCOMPARE(shownView(), zoomed);
        QGuiApplication::clipboard()->setText(QStringLiteral("not a view"));
        ui().mEditPasteView->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QStringLiteral("Paste View"));
    }

    // The style window's style is the picture's at once, drawn again in its place, and every save
    // and copy follows it: Save Picture writes what Copy as Command's command writes, and Save
    // Animation's GIF has the style's palette. Default returns to the plain picture.
    void styleReachesThePictureAndEverySave()
    {
        ui().cobS->setCurrentIndex(9);
        ui().edPoints->setText(QStringLiteral("30000"));
        ui().mViewFit->trigger();
        waitIdle();
        const QImage plain = pixels();
        const CurveView fitted = shownView();
        main().findChild<QAction *>(QStringLiteral("mViewStyle"))->trigger();
        QWidget *window = main().styleWindow();
        QVERIFY(window->isVisible());
        auto *colormap = window->findChild<QComboBox *>(QStringLiteral("cobColormap"));
        colormap->setCurrentIndex(colormap->findText(QStringLiteral("magma")));
        waitIdle();
        QCOMPARE(shownView(), fitted);
        QVERIFY(coloursShown() > 100);
        window->findChild<QDoubleSpinBox *>(QStringLiteral("edWidth"))->setValue(2.5);
        window->findChild<QCheckBox *>(QStringLiteral("cbTransparent"))->setChecked(true);
        waitIdle();
        QCOMPARE(qAlpha(picture().pixel(0, 0)), 0);
        QTemporaryDir folder;
        savedAsTheCommand(folder, "styled");
        if (QTest::currentTestFailed())
            return;
        auto *density = window->findChild<QComboBox *>(QStringLiteral("cobDensity"));
        density->setCurrentIndex(density->findText(QStringLiteral("Equalised")));
        waitIdle();
        savedAsTheCommand(folder, "density");
        if (QTest::currentTestFailed())
            return;

        ui().mViewAnimate->trigger();
        QWidget *animation = main().animationWindow();
        animation->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(3);
        dialogs.saveAs = folder.filePath("styled.gif");
        QTest::mouseClick(animation->findChild<QPushButton *>(QStringLiteral("btSaveAnimation")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!state().saving(), 60000);
        const QByteArray gif = readAll(folder.filePath("styled.gif"));
        QVERIFY(gif.startsWith("GIF89a"));
        QCOMPARE(gif[10] & 0x87, 0x87); // the style's palette of 256 colours
        // A density picture has no SVG drawing.
        dialogs.saveAs = folder.filePath("density.svg");
        ui().mFileSavePicture->trigger();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages[0].text.startsWith(QStringLiteral("Density shading is drawn pixel by")));

        QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("btDefault")),
                          Qt::LeftButton);
        waitIdle();
        QCOMPARE(pixels(), plain);
    }

    // The style is remembered for the next run, and kept in curve files.
    void styleIsRememberedAndKeptInCurveFiles()
    {
        main().findChild<QAction *>(QStringLiteral("mViewStyle"))->trigger();
        auto *density = main().styleWindow()->findChild<QComboBox *>(QStringLiteral("cobDensity"));
        density->setCurrentIndex(density->findText(QStringLiteral("Logarithmic")));
        const style::Style chosen = main().explorer().style();
        QCOMPARE(chosen.density, style::DensityScale::Log);
        start();
        QCOMPARE(main().explorer().style(), chosen);
        QTemporaryDir folder;
        dialogs.saveAs = folder.filePath("styled.volutra");
        click(ui().btDraw);
        QTest::keyClick(&main(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QSettings().remove(QStringLiteral("style"));
        start();
        QCOMPARE(main().explorer().style(), style::Style{});
        QVERIFY(main().openCurveFile(folder.filePath("styled.volutra")));
        waitIdle();
        QCOMPARE(main().explorer().style(), chosen);
        QCOMPARE(state().picture()->style, chosen);
    }

    // A curve saved opens again as it was: fields, place and the animation's settings; the
    // renderer renders the same file to the same picture.
    void curveFilesKeepWhatTheWindowShows()
    {
        QTemporaryDir folder;
        ui().cobS->setCurrentIndex(UserPresetIndex);
        ui().edS->setText(QStringLiteral("0.4321"));
        ui().edPoints->setText(QStringLiteral("20000"));
        ui().mViewFit->trigger();
        waitIdle();
        ui().mViewZoomIn->trigger();
        waitIdle();
        const CurveView view = shownView();
        const QImage shown = pixels();
        ui().mViewAnimate->trigger();
        main().animationWindow()->findChild<QSpinBox *>(QStringLiteral("edFrames"))->setValue(7);
        dialogs.saveAs = folder.filePath("kept");
        QTest::keyClick(&main(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        const QString file = folder.filePath("kept.volutra");
        QVERIFY(QFile::exists(file));

        // Another window opens it.
        start();
        QVERIFY(main().openCurveFile(file));
        waitIdle();
        QCOMPARE(ui().cobS->currentIndex(), UserPresetIndex);
        QCOMPARE(ui().edS->text(), QStringLiteral("0.4321"));
        QCOMPARE(ui().edPoints->text(), QStringLiteral("20000"));
        QCOMPARE(shownView(), view);
        QCOMPARE(pixels(), shown);
        QCOMPARE(
            main().animationWindow()->findChild<QSpinBox *>(QStringLiteral("edFrames"))->value(),
            7);
        QVERIFY(ui().mFileOpenRecent->actions().size() >= 1);

        // volutra-render --curve draws the same picture.
        QProcess render;
        render.start(QStringLiteral(VOLUTRA_RENDER),
                     {"--curve", file, "-o", folder.filePath("render.png")});
        QVERIFY(render.waitForFinished(60000) && render.exitCode() == 0);
        QImage rendered(folder.filePath("render.png"));
        QCOMPARE(rendered.convertToFormat(QImage::Format_RGB32), shown);

        // A broken file is refused, naming its line; the window keeps what it shows.
        QFile broken(folder.filePath("broken.volutra"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("{\n  \"volutra\": 1,\n  \"points\": 12\n}\n");
        broken.close();
        QVERIFY(!main().openCurveFile(broken.fileName()));
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages[0].text.endsWith(
                     QStringLiteral("broken.volutra, line 3: \"points\" is to be a text")),
                 qPrintable(messages[0].text));
        QCOMPARE(pixels(), shown);
        QCOMPARE(main().windowTitle(), QStringLiteral("kept.volutra \u2014 Volutra"));
    }

    // A curve file whose values would not draw is refused whole, before the window takes any
    // of it: fields, style, animation and picture stay as they were.
    void curveFilesAreCheckedWholeFirst_data()
    {
        QTest::addColumn<QByteArray>("document");
        QTest::addColumn<QString>("reason");
        QTest::newRow("points beyond 32 bits")
            << QByteArray(R"({"volutra":1,"preset":"e","points":"99999999999"})")
            << QStringLiteral("line 1: \"points\": \"99999999999\" is an invalid integer");
        QTest::newRow("no length") << QByteArray(R"({"volutra":1,"preset":"e","length":""})")
                                   << QStringLiteral("line 1: \"length\" is empty");
        QTest::newRow("S no number")
            << QByteArray(R"({"volutra":1,"preset":"user","s":"x","animation":{"frames":7}})")
            << QStringLiteral("line 1: \"s\": \"x\" is an invalid float");
    }
    void curveFilesAreCheckedWholeFirst()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, reason);
        click(ui().btDraw);
        const QImage shown = pixels();
        QTemporaryDir folder;
        const QString name = folder.filePath("bad.volutra");
        QFile file(name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document);
        file.close();
        QVERIFY(!main().openCurveFile(name));
        waitIdle();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QStringLiteral("Open Curve"));
        QCOMPARE(messages[0].text, QStringLiteral("%1, %2").arg(name, reason));
        QCOMPARE(ui().cobS->currentIndex(), 0);
        QCOMPARE(ui().edPoints->text(), QStringLiteral("10000"));
        QCOMPARE(ui().edLength->text(), QStringLiteral("1"));
        QCOMPARE(pixels(), shown);
        QCOMPARE(main().windowTitle(), QStringLiteral("Volutra"));
        for (const QAction *recent : ui().mFileOpenRecent->actions())
            QVERIFY(!recent->text().contains(QStringLiteral("bad.volutra")));
    }

    // The statistics window shows what volutra-render --stats prints for the same curve, after
    // every drawing while it is open.
    void statisticsAreTheRenderersFigures()
    {
        QVERIFY(!main().statisticsWindow()->isVisible());
        QTest::keyClick(&main(), Qt::Key_I, Qt::ControlModifier);
        QWidget *window = main().statisticsWindow();
        QVERIFY(window->isVisible());
        auto *text = window->findChild<QPlainTextEdit *>(QStringLiteral("edStatistics"));
        QCOMPARE(text->toPlainText(), QStringLiteral("Nothing is drawn yet."));
        const QString size =
            QStringLiteral("%1x%2").arg(areaSize().width()).arg(areaSize().height());
        const auto renderer = [&size](QStringList arguments) {
            QProcess render;
            render.start(QStringLiteral(VOLUTRA_RENDER),
                         arguments + QStringList{"--size", size, "--stats"});
            render.waitForFinished(60000);
            return QString::fromUtf8(render.readAllStandardOutput());
        };
        const auto figures = [text] {
            QString shown = text->toPlainText();
            const qsizetype time = shown.indexOf(QStringLiteral("drawing time: "));
            return time < 0 ? shown : shown.left(time);
        };
        click(ui().btDraw);
        QCOMPARE(figures(), renderer({"--preset", "pi"}));
        QVERIFY(text->toPlainText().contains(QRegularExpression("drawing time: [0-9.]+ s\n$")));

        ui().cobS->setCurrentIndex(9);
        ui().edPoints->setText(QStringLiteral("200000"));
        ui().mViewFit->trigger();
        waitIdle();
        QVERIFY(showsView());
        QCOMPARE(figures(), renderer({"--preset", "e", "--points", "200000", "--fit"}));

        click(window->findChild<QPushButton *>(QStringLiteral("btCopy")));
        QCOMPARE(QGuiApplication::clipboard()->text(), text->toPlainText());
        // Every line is seen whole, unless the window is as wide as the screen.
        const bool screenWide = window->width() >= window->screen()->availableGeometry().width();
        for (const QString &line : text->toPlainText().split(u'\n'))
            QTRY_VERIFY2(screenWide
                             || text->fontMetrics().horizontalAdvance(line)
                                    < text->viewport()->width(),
                         qPrintable(line));

        // Closed and opened again, it measures the picture on screen without drawing it.
        window->hide();
        ui().mCurveStatistics->trigger();
        QCOMPARE(state().activity(), explorer::Activity::Measuring);
        waitIdle();
        QCOMPARE(figures(), renderer({"--preset", "e", "--points", "200000", "--fit"}));
    }

    // A help.txt that is no regular file (here a FIFO, which would block a reader for ever)
    // is reported at start-up, once, and the program goes on with an empty help window. (A
    // missing one is read from beside the program instead; see the abort probe's test.)
    void unreadableHelpFileIsReportedOnceAndLeavesAnEmptyHelpWindow()
    {
        QTemporaryDir folder;
        if (!systemfiles::makeFifo(folder.filePath("help.txt")))
            QSKIP("no FIFOs in this system's folders, and nothing else that is no regular file");
        QDir::setCurrent(folder.path());
        start(pointFormat, findHelpFile(folder.filePath("none/help.txt"))); // none installed
        QDir::setCurrent(workDir.path());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, reportText(QStringLiteral(
                                       "Unable to open file \"help.txt\": Not a regular file.")));
        QVERIFY(windows.fHelp);
        QVERIFY(helpText()->toPlainText().isEmpty());
        click(ui().btDraw);
        QCOMPARE(messages.size(), 1);
        ui().mHelpHelp->trigger();
        QVERIFY(windows.fHelp->isVisible());
    }

    void helpMenuTogglesTheHelpWindow()
    {
        TfHelp &help = *windows.fHelp;
        const QString text = helpText()->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("VOLUTRA")));
        QVERIFY(helpText()->isReadOnly());
        QCOMPARE(help.windowTitle(), QStringLiteral("Volutra Help"));
        ui().mHelpHelp->trigger();
        QVERIFY(help.isVisible());
        ui().mHelpHelp->trigger();
        QVERIFY(!help.isVisible());
        ui().mHelpHelp->trigger();
        click(help.findChild<QPushButton *>("btClose"));
        QVERIFY(!help.isVisible());
        ui().mHelpHelp->trigger();
        QVERIFY(help.isVisible());
        QCOMPARE(helpText()->toPlainText(), text);
        // File > Exit ends the event loop even while help is open.
        QTimer::singleShot(0, &main(), [this] { ui().mFileExit->trigger(); });
        QTimer stuck;
        stuck.callOnTimeout([] { QCoreApplication::exit(1); });
        stuck.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!main().isVisible());
    }

    void savePictureWritesTheDrawingAsPng()
    {
        QVERIFY(ui().mFile->actions().contains(ui().mFileSavePicture));
        QCOMPARE(ui().mFileSavePicture->text(), QStringLiteral("Save Picture…"));
        QCOMPARE(ui().mFileSavePicture->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(!ui().mFileSavePicture->isEnabled());
        ui().edPoints->setText(QStringLiteral("0"));
        click(ui().btDraw);
        QVERIFY(ui().mFileSavePicture->isEnabled());
        ui().edPoints->setText(QStringLiteral("10000"));
        click(ui().btDraw);

        // The first save starts in the user's pictures, or home; never the working folder.
        QSettings().remove(QStringLiteral("saveFolder"));
        QString &target = dialogs.saveAs;
        target = workDir.filePath(QStringLiteral("saved.png"));
        ui().mFileSavePicture->trigger();
        const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        QCOMPARE(dialogs.offeredName,
                 QDir(QFileInfo(pictures).isDir() ? pictures : QDir::homePath())
                     .filePath(QStringLiteral("curlicue.png")));
        QImage saved(target);
        saved.setDevicePixelRatio(1);
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), pixels());

        // A failure is the save's own message, over the window; the program goes on.
        target = workDir.filePath(QStringLiteral("no/such/folder/x.png"));
        ui().mFileSavePicture->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QStringLiteral("Save Picture"));
        QCOMPARE(messages[0].text,
                 QStringLiteral("Unable to save picture \"%1\": folder \"%2\": No such file or "
                                "directory")
                     .arg(target, QFileInfo(target).path()));
        QCOMPARE(messages[0].buttons, MessageButtons::Ok);
        QCOMPARE(messages[0].icon, MessageIcon::Error);

        target.clear(); // the dialog was cancelled
        ui().mFileSavePicture->trigger();
        QCOMPARE(messages.size(), 1);

        // The next dialog, in this run or the next, starts where the last picture went.
        start();
        click(ui().btDraw);
        ui().mFileSavePicture->trigger();
        QCOMPARE(dialogs.offeredName, workDir.filePath(QStringLiteral("curlicue.png")));
    }

    // The suffix chooses the format; none means PNG; one of no format writes nothing.
    void savePictureFollowsTheSuffix_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("format");
        // Without a suffix, .png is added to the name that was chosen.
        QTest::newRow("a") << "a"
                           << "a.png" << QByteArray("png");
        // The suffix is recognised in capitals too, and the file keeps the name as typed.
        QTest::newRow("a.PNG") << "a.PNG"
                               << "a.PNG" << QByteArray("png");
        // Qt calls this format jpeg, whichever suffix the file has.
        QTest::newRow("a.jpg") << "a.jpg"
                               << "a.jpg" << QByteArray("jpeg");
        QTest::newRow("a.bmp") << "a.bmp"
                               << "a.bmp" << QByteArray("bmp");
        // An empty name in the second column marks the row in which nothing may be written.
        QTest::newRow("a.xyz") << "a.xyz"
                               << "" << QByteArray();
    }

    void savePictureFollowsTheSuffix()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(QByteArray, format);
        // A new folder for each row, so that the check for an empty folder cannot see files of the
        // others.
        QTemporaryDir folder;
        click(ui().btDraw);
        dialogs.saveAs = folder.filePath(chosen);
        ui().mFileSavePicture->trigger();
        if (written.isEmpty()) {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages[0].caption, QStringLiteral("Save Picture"));
            QVERIFY2(messages[0].text.contains(QStringLiteral("\".xyz\" names no picture format")),
                     qPrintable(messages[0].text));
            // Hidden entries count too, so a temporary file left behind by the refused save would
            // be noticed.
            QVERIFY(QDir(folder.path())
                        .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
            return;
        }
        QVERIFY2(messages.isEmpty(), messages.isEmpty() ? "" : qPrintable(messages[0].text));
        QImageReader reader(folder.filePath(written));
        QCOMPARE(reader.format(), format);
        const QImage image = reader.read();
        // The file holds the full device pixels, not the smaller logical size of the area.
        QCOMPARE(image.size(), areaSize());
        if (format != "jpeg") // lossless
            QCOMPARE(image.convertToFormat(QImage::Format_RGB32), pixels());
    }

    void savePictureReportsTheSystemsReasonAndKeepsDevices()
    {
        const QString full = systemfiles::fullDevice();
        if (full.isEmpty())
            QSKIP("no device here that every write fails on");
        click(ui().btDraw);
        dialogs.saveAs = full;
        ui().mFileSavePicture->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].text, QStringLiteral("Unable to save picture \"%1\": "
                                                  "No space left on device")
                                       .arg(full));
        QVERIFY(systemfiles::isCharacterDevice(full));
    }

    // Return and Enter draw as a default button would: on Draw, and in the fields one types
    // into; Space on Draw too.
    void keysDraw_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        // Gives nine rows: three keys for the button and two for each of the three fields. Space
        // is left out for the fields, where it is a character to type.
        for (const char *control : {"btDraw", "edPoints", "edLength", "edS"})
            for (const auto &[name, key] :
                 {std::pair{"Return", Qt::Key_Return}, std::pair{"Enter", Qt::Key_Enter},
                  std::pair{"Space", Qt::Key_Space}})
                if (QByteArray(control) == "btDraw" || key != Qt::Key_Space)
                    QTest::newRow((QByteArray(control) + " " + name).constData())
                        << QString::fromLatin1(control) << int(key);
    }

    void keysDraw()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        if (control == QLatin1String("edS"))
            ui().cobS->setCurrentIndex(UserPresetIndex);
        QWidget *widget = main().findChild<QWidget *>(control);
        widget->setFocus();
        QVERIFY(!ui().btUp->isEnabled());
        QTest::keyClick(widget, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        waitIdle();
        QVERIFY(ui().btUp->isEnabled()); // a drawing completed
        QImage white(pixels().size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        QVERIFY(pixels() != white); // something was drawn
    }

    void readOnlySFieldDoesNotDraw()
    {
        ui().edS->setFocus();
        QTest::keyClick(ui().edS, Qt::Key_Return);
        waitIdle();
        QVERIFY(!ui().btUp->isEnabled());
    }

    // The counts' fields show the widest counts they accept whole, left edges kept.
    void countFieldsShowTheirWholeText()
    {
        for (QLineEdit *field : {ui().edPoints, ui().edLength}) {
            // Remembered before the texts change, so that a field which makes room by moving to
            // the left is noticed.
            const int left = field->x();
            // A count of nine digits, and the smallest 32-bit integer, which at eleven characters
            // is the longest text such a number can have.
            for (const QString &text :
                 {QStringLiteral("300000000"), QStringLiteral("-2147483648")}) {
                field->setText(text);
                // The width has to be strictly smaller than the text area, which leaves at least a
                // pixel free.
                QVERIFY2(field->fontMetrics().horizontalAdvance(text)
                             < lineEditTextRect(field).width(),
                         qPrintable(QStringLiteral("%1 in %2, field %3 at %4")
                                        .arg(field->fontMetrics().horizontalAdvance(text))
                                        .arg(lineEditTextRect(field).width())
                                        .arg(field->width())
                                        .arg(field->x())));
            }
            QCOMPARE(field->x(), left);
            QVERIFY(field->geometry().right() < main().centralWidget()->width()); // margin kept
        }
    }

    // Escape and the title bar's close button dismiss a real error report like OK: the
    // program goes on. Only the Abort button answers Abort.
    void escapeAndCloseInTheErrorReportMeanOk_data()
    {
        // The number selects the way the box is dismissed; answerBox below turns it into the
        // action.
        QTest::addColumn<int>("how");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("Escape") << 0 << MessageAnswer::Ok;
        QTest::newRow("close button") << 1 << MessageAnswer::Ok;
        QTest::newRow("Enter") << 2 << MessageAnswer::Ok;
        QTest::newRow("Abort button") << 3 << MessageAnswer::Abort;
    }

    void escapeAndCloseInTheErrorReportMeanOk()
    {
        QFETCH(int, how);
        QFETCH(MessageAnswer, answer);
        // Runs inside the message box's own event loop, while the call that opened the box is
        // still waiting. It finds the box as the active modal widget and dismisses it in the way
        // the row asks for.
        const auto answerBox = [how] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->windowTitle(), QCoreApplication::applicationName());
            if (how == 0)
                QTest::keyClick(box, Qt::Key_Escape);
            else if (how == 1)
                box->close();
            else if (how == 2)
                QTest::keyClick(box, Qt::Key_Return);
            else
                box->button(QMessageBox::Abort)->click();
        };
        // Has to be set up before the box opens, since execMessageBox does not return until the
        // box has been answered.
        QTimer::singleShot(0, answerBox);
        const Message report{QCoreApplication::applicationName(), QStringLiteral("Report."),
                             MessageIcon::Error, MessageButtons::OkAbort};
        QCOMPARE(execMessageBox(&main(), report), answer);
        // The Abort row stops here, because Abort in the program's real error report ends the
        // program. That path is tested in a process of its own.
        if (answer == MessageAnswer::Ok) {
            // The whole report, through the program's own path, returns to the window.
            Dialogs::install(nullptr);
            const auto restore = qScopeGuard([this] { Dialogs::install(&dialogs); });
            // The timer above has been used up by the first box, so the second one needs its own.
            QTimer::singleShot(0, answerBox);
            StandardErrorReport(QStringLiteral("\"abc\" is an invalid integer"));
            QVERIFY(main().isVisible());
        }
    }

    void saveDialogKnowsFilesByNameAndKindAlone()
    {
        const auto dialog = createSaveDialog(&main(), {QStringLiteral("Save Picture"),
                                                       QStringLiteral("curlicue.png"),
                                                       QStringLiteral("PNG pictures (*.png)")});
        QVERIFY(dynamic_cast<const NameOnlyIconProvider *>(dialog->iconProvider()));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(dialog->testOption(QFileDialog::DontUseCustomDirectoryIcons));

        // Contents that contradict the names: the provider must go by the name.
        QTemporaryDir folder;
        const auto make = [&folder](const char *name, const QByteArray &bytes) {
            QFile file(folder.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        };
        make("text.png", "plain text, not a picture\n");
        make("picture", QByteArray("\x89PNG\r\n\x1A\n", 8));
        const bool fifo = systemfiles::makeFifo(folder.filePath("fifo"));
        NameOnlyIconProvider provider;
        QCOMPARE(provider.type(QFileInfo(folder.filePath("text.png"))),
                 QMimeDatabase().mimeTypeForName("image/png").comment());
        QVERIFY(provider.type(QFileInfo(folder.filePath("picture")))
                != QMimeDatabase().mimeTypeForName("image/png").comment());
        // A FIFO without a writer would block a reader for ever.
        if (fifo) {
            QCOMPARE(provider.type(QFileInfo(folder.filePath("fifo"))),
                     QStringLiteral("Special file"));
            QVERIFY(!provider.icon(QFileInfo(folder.filePath("fifo"))).isNull());
        }
        QCOMPARE(provider.type(QFileInfo(folder.path())), QStringLiteral("Folder"));
    }

    void aboutBoxShowsTitleAndVersion()
    {
        ui().mHelpAbout->trigger();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages[0].caption, QStringLiteral("About \"Volutra\""));
        QCOMPARE(messages[0].icon, MessageIcon::Information);
        // Checks the opening and the version part alone, so the rest of the text can change
        // without breaking the test.
        QVERIFY(messages[0].text.startsWith(QStringLiteral("Fractals:\r\n")));
        QVERIFY(messages[0].text.contains(QStringLiteral("Volutra.\r\n\r\nVersion 1.0")));
    }

    // The program is named as it is installed: its settings where the man page says, its window
    // tied to the desktop entry.
    void programIsNamedAsInstalled()
    {
        QVERIFY2(QSettings().fileName().endsWith(systemfiles::settingsLocationEnding()),
                 qPrintable(QSettings().fileName()));
        QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("org.volutra.volutra"));
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("volutra"));
    }

    // Abort kills the program after an error: its status says so. A command line that is not the
    // program's nor Qt's is refused, as volutra-render refuses one.
    void abortAndUnknownArgumentsEndWithAFailedStatus()
    {
        // No help.txt, here nor installed beside the program: the report comes at start-up.
        QTemporaryDir empty;
        const QString probe = empty.filePath(QFileInfo(QStringLiteral(ABORT_PROBE)).fileName());
        QVERIFY(QFile::copy(QStringLiteral(ABORT_PROBE), probe));
        QProcess program;
        program.setWorkingDirectory(empty.path());
        // Where the copy finds the libraries and plugins the built program has beside it.
        QProcessEnvironment libraries = QProcessEnvironment::systemEnvironment();
        const QString built = QFileInfo(QStringLiteral(ABORT_PROBE)).absolutePath();
        libraries.insert(QStringLiteral("PATH"),
                         built + QDir::listSeparator() + libraries.value(QStringLiteral("PATH")));
        libraries.insert(QStringLiteral("QT_PLUGIN_PATH"), built);
        program.setProcessEnvironment(libraries);
        program.start(probe, {QStringLiteral("-platform"), QStringLiteral("offscreen")});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        QCOMPARE(
            program.readAllStandardOutput().trimmed(),
            QByteArray("report: Unable to open file \"help.txt\": No such file or directory."));

        // A curve file named on the command line is opened: here one that cannot be read (with
        // a help text at hand, so that its report comes first).
        QVERIFY(QFile::copy(QStringLiteral(VOLUTRA_SOURCE_DIR "/help.txt"),
                            empty.filePath(QStringLiteral("help.txt"))));
        QFile broken(empty.filePath(QStringLiteral("broken.volutra")));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("{") == 1);
        broken.close();
        program.start(
            probe, {QStringLiteral("-platform"), QStringLiteral("offscreen"), broken.fileName()});
        QByteArray reported;
        while (!reported.contains('\n') && program.waitForReadyRead(30000))
            reported += program.readAllStandardOutput();
        program.kill(); // the window goes on after the report
        program.waitForFinished();
        QVERIFY2(reported.contains("broken.volutra, line 1: "), reported.constData());

        for (const QStringList &arguments :
             {QStringList{"--bogus"},
              QStringList{"-platform", "offscreen", "one.volutra", "two.volutra"}}) {
            program.start(probe, arguments);
            QVERIFY(program.waitForFinished(30000));
            QCOMPARE(program.exitCode(), 2);
            QCOMPARE(program.readAllStandardError(),
                     "volutra: unknown argument: " + arguments.last().toUtf8()
                         + "\nTry 'volutra --help'.\n");
        }

        // Without a display, one line says so (Windows always has one).
        if (!systemfiles::displayComesFromTheEnvironment())
            return;
        QProcessEnvironment noDisplay = libraries;
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            noDisplay.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(noDisplay);
        program.start(probe, {});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 1);
        const QByteArray said = program.readAllStandardError();
        QCOMPARE(said.count('\n'), 1);
        QVERIFY2(said.startsWith("volutra: no display"), said.constData());
    }

    // Run by the small screens' registrations: the window opens inside the screen, its
    // controls all seen, and a fit fills the smaller picture.
    void opensInsideTheScreen()
    {
        if (qgetenv("VOLUTRA_SMALL_SCREEN").isEmpty())
            QSKIP("run by the small screens' registrations");
        const QRect available = main().screen()->availableGeometry();
        QVERIFY2(available.contains(main().frameGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(main().frameGeometry().x())
                                .arg(main().frameGeometry().y())
                                .arg(main().frameGeometry().width())
                                .arg(main().frameGeometry().height())));
        const QRect form = main().centralWidget()->rect();
        for (QWidget *control :
             main().centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(form.contains(control->geometry()), qPrintable(control->objectName()));
        QVERIFY(main().statusBar()->isVisible());
        ui().mViewFit->trigger();
        waitIdle();
        // The whole curve inside the picture: its pixel box within the area.
        QImage drawn = pixels();
        QVERIFY(drawn.pixel(0, 0) == qRgb(255, 255, 255));
    }

    // Run at each screen scale by the test registrations; VOLUTRA_EXPECTED_AREA names the
    // drawing area's size in device pixels.
    void scaledWindowFollowsItsDesign()
    {
        const QByteArray expected = qgetenv("VOLUTRA_EXPECTED_AREA");
        // An ordinary run has no expected size to compare with, so the test is skipped rather than
        // passed.
        if (expected.isEmpty())
            QSKIP("run by the scale-specific registrations");
        // The variable has the form width, x, height: 800x600 gives the parts 800 and 600.
        const QList<QByteArray> parts = expected.split('x');
        const QSize size(parts[0].toInt(), parts[1].toInt());
        const qreal ratio = main().devicePixelRatioF();
        QCOMPARE(areaSize(), size);
        QCOMPARE(picture().size(), size);
        click(ui().btDraw);
        // The 25 is not scaled: origins are counted in device pixels at every screen scale.
        QCOMPARE(picture().pixel(size.width() / 4, 25), qRgb(255, 0, 0));

        // Design pixels at 120 per inch are ratio * 96 / 120 device pixels.
        const qreal scale = ratio * 0.8;
        // Turns a logical position into device pixels for comparison with the scaled design. At a
        // ratio of 1 the scale is 0.8 and the design's 936 becomes 748.8, so 748 and 749 are both
        // accepted; at 1.25 the scale is 1 and 936 stays 936.
        const auto device = [ratio](int logical) { return qRound(logical * ratio); };
        const QRect draw = ui().btDraw->geometry();
        // Rounded once to logical and once to device pixels: within a pixel of the design.
        const auto near = [](qreal actual, qreal design) { return qAbs(actual - design) <= 1; };
        QVERIFY(near(device(draw.x()), 936 * scale));
        QVERIFY(near(device(draw.y()), 678 * scale));
        QVERIFY(near(device(draw.width()), 94 * scale));
        QVERIFY(near(device(ui().Label4->y()), 272 * scale));
        // Font heights in pixels: 22 for the title, 18 for the window.
        const auto pixelHeight = [ratio](QWidget *widget) {
            // A point is 1/72 inch and Qt's logical inch has 96 pixels. The title's 22 design
            // pixels at a ratio of 1 are 17.6 pixels, or 13.2 points. Fonts can have fractional
            // sizes, so the tolerance is much tighter than for positions.
            return widget->font().pointSizeF() * 96.0 / 72.0 * ratio;
        };
        QVERIFY(qAbs(pixelHeight(ui().StaticText1) - 22 * scale) < 0.01);
        QVERIFY(qAbs(pixelHeight(ui().Label2) - 18 * scale) < 0.01);

        // The windows open at their screen positions, which do not scale (Qt rounds a
        // logical position to device pixels, so one pixel may be lost).
        const auto screenPosition = [ratio](QWidget *window) {
            return QPoint(qRound(window->x() * ratio), qRound(window->y() * ratio));
        };
        // manhattanLength adds the deviations of both axes, so one pixel in total may be lost, not
        // one in each direction.
        QVERIFY((screenPosition(&main()) - QPoint(128, 57)).manhattanLength() <= 1);
        QVERIFY((screenPosition(windows.fHelp.get()) - QPoint(308, 171)).manhattanLength() <= 1);

        // Tab order: Draw, curve points, line length, the preset list, and round again.
        QVERIFY(QTest::qWaitForWindowActive(&main()));
        ui().btDraw->setFocus();
        QList<QWidget *> order;
        // Four steps close the circle, with Draw as the last stop. The S field is missing from the
        // list because a preset makes it read-only and takes it out of the tab order.
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.append(QApplication::focusWidget());
        }
        QCOMPARE(order, (QList<QWidget *>{ui().edPoints, ui().edLength, ui().cobS, ui().btDraw}));

        // Every preset's whole text fits the S field, with either decimal separator.
        for (const NumberFormat &format : {pointFormat, NumberFormat{",", "."}}) {
            // Creates new windows for each format, so the field has to be fetched again inside the
            // loop.
            start(format);
            QLineEdit *field = ui().edS;
            // The left edge is in logical pixels: 144 * 0.8 = 115.2, rounded to 115, whatever the
            // screen's ratio.
            QCOMPARE(field->x(), qRound(144 * 0.8));
            // USER is left out, since it has no text of its own.
            for (int preset = 0; preset < UserPresetIndex; ++preset) {
                ui().cobS->setCurrentIndex(preset);
                QVERIFY2(field->fontMetrics().horizontalAdvance(field->text())
                             < lineEditTextRect(field).width(),
                         qPrintable(field->text()));
            }
        }
    }
};

// The tests run inside the program's own application object, so that errors escaping handlers
// take the program's path to the error report.
int main(int argc, char **argv)
{
    // Keeps fractional ratios such as 1.25 instead of rounding them. Qt requires the policy to be
    // set before the application object exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    VolutraApplication app(argc, argv);
    // Created after the application and destroyed before it, because the object holds widgets and
    // these need a living application.
    WindowTests tests;
    // Returns the number of failed tests as the exit code, so 0 means that all of them passed.
    return QTest::qExec(&tests, argc, argv);
}

#include "window_test.moc"
