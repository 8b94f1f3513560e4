// The window tests' fixture: the program's windows made afresh for each case, dialogs answered
// instead of a person, controls found by name, and the pictures a drawing must give. Each
// subject's cases are a class of their own over it (window_*_test.cpp), registered with
// RegisterSubject; window_tests runs them (windowmain.cpp).
#pragma once

#include "app/application.h"
#include "app/startup.h"
#include "core/renderoptions.h"
#include "engine/curvestream.h"
#include "engine/presets.h"
#include "engine/rastersurface.h"
#include "engine/stats/statsreport.h"
#include "engine/textdrawview.h"
#include "help/tfhelp.h"
#include "tests/systemfiles.h"
#include "widgets/designscale.h"
#include "widgets/dialogs.h"
#include "widgets/errorreport.h"
#include "widgets/filedialog.h"
#include "widgets/imagecontrol.h"
#include "widgets/messagebox.h"
#include "window/statusline.h"
#include "window/tfcurlicue.h"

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
#include <functional>
#include <memory>
#include <optional>
#include <vector>

using namespace curlicue;

namespace windowtest {

inline const NumberFormat pointFormat{".", ","};

inline QByteArray readAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QString reportText(const QString &message)
{
    return message
           + QStringLiteral("\r\n\r\nPress OK to ignore and risk data corruption.\r\n"
                            "Press Abort to kill the program.");
}

// The picture a drawing of these texts must give, rendered by the engine alone.
inline QImage referencePicture(QSize size, const TextDrawView &request)
{
    QImage image(size, QImage::Format_RGB32);
    RasterSurface surface(reinterpret_cast<std::uint32_t *>(image.bits()), size.width(),
                          size.height(), image.bytesPerLine() / 4);
    TextDrawView view = request;
    try {
        RunDrawCommand(view, surface, pointFormat);
    } catch (const ArithmeticError &) {
        // the segments before the fault stay
    }
    return image;
}

// The picture of a view: the curve of S and N under the mapping.
inline QImage viewPicture(QSize size, double S, std::int32_t N, const ScaleMapping &mapping)
{
    QImage image(size, QImage::Format_RGB32);
    RasterSurface surface(reinterpret_cast<std::uint32_t *>(image.bits()), size.width(),
                          size.height(), image.bytesPerLine() / 4);
    surface.Prepare();
    CurlicueGenerator generator(S, N);
    StreamPixelLines(generator, mapping, [&surface](CurvePoint, CurvePoint, const PixelLine &line) {
        surface.DrawLine(line);
    });
    return image;
}

// A turn of the wheel, or a touchpad's scrolling in pixels, over the widget.
inline void turnWheel(QWidget *widget, QPoint at, QPoint angle, QPoint pixels = {})
{
    QWheelEvent wheel(QPointF(at), QPointF(widget->mapToGlobal(at)), pixels, angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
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
    QString openName; // what an open dialog answers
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
    QString askOpenFileName(QWidget *, const SaveRequest &) override { return openName; }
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

} // namespace windowtest

using namespace windowtest;

Q_DECLARE_METATYPE(MessageAnswer)

class WindowFixture : public QObject {
    Q_OBJECT

protected:
    QTemporaryDir workDir;
    QString startDir;
    AnsweringDialogs dialogs;
    QList<Message> &messages = dialogs.messages;
    VolutraWindows windows;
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
    ScaleMapping shownMapping()
    {
        return state().picture() ? state().picture()->mapping : ScaleMapping{};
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
        QVERIFY2(shell.waitForFinished(60000) && shell.exitCode() == 0,
                 qPrintable(command + QStringLiteral(": status ")
                            + QString::number(shell.exitCode()) + QStringLiteral(", ")
                            + QString::fromLocal8Bit(shell.readAllStandardError())));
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
        QFile::copy(QStringLiteral(VOLUTRA_SOURCE_DIR "/help.txt"), workDir.filePath("help.txt"));
        QDir::setCurrent(workDir.path());
        Dialogs::install(&dialogs);
    }

    void cleanupTestCase()
    {
        Dialogs::install(nullptr);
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
};

// A class of cases on one subject, as window_tests knows it: "window_tests drawing keysDraw".
struct WindowSubject {
    const char *name;
    const QMetaObject *cases;
    std::function<std::unique_ptr<QObject>()> make;
};
std::vector<WindowSubject> &windowSubjects();

template <typename Cases>
struct RegisterSubject {
    explicit RegisterSubject(const char *name)
    {
        windowSubjects().push_back(
            {name, &Cases::staticMetaObject, [] { return std::make_unique<Cases>(); }});
    }
};
