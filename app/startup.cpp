#include "app/startup.h"

#include "app/application.h"
#include "help/tfhelp.h"
#include "locale/localeformat.h"
#include "platform/arguments.h"
#include "platform/endingsignals.h"
#include "widgets/errorreport.h"
#include "window/tfcurlicue.h"

#include "help/helptext.h"
#include "platform/session.h"
#include "version.h"

#include <QFileInfo>

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {
template <typename Form>
std::unique_ptr<Form> createForm(std::unique_ptr<Form> form)
{
    try {
        form->FormCreate();
    } catch (const std::exception &error) {
        StandardErrorReport(QString::fromStdString(error.what()));
    }
    return form;
}

// Qt's own options, which the application object takes away: those that take a value (also
// written -name=value), then those that take none.
const char *const QtOptionsWithValue[] = {"platform",
                                          "platformpluginpath",
                                          "platformtheme",
                                          "plugin",
                                          "qwindowgeometry",
                                          "geometry",
                                          "qwindowtitle",
                                          "title",
                                          "qwindowicon",
                                          "icon",
                                          "session",
                                          "style",
                                          "stylesheet",
                                          "display",
                                          "name",
                                          "visual",
                                          "ncols",
                                          "dialogs",
                                          "fontengine",
                                          "qmljsdebugger"};
const char *const QtFlags[] = {"reverse", "widgetcount", "nograb",     "dograb",
                               "sync",    "cmap",        "testability"};

// How many arguments from arguments[i] on are one of Qt's options, 0 for none; its name in name.
int qtOptionAt(const std::vector<std::string> &arguments, std::size_t i, std::string &name)
{
    std::string option = arguments[i];
    if (option.rfind("--", 0) == 0)
        option.erase(0, 1);
    if (option.size() < 2 || option[0] != '-')
        return 0;
    option.erase(0, 1);
    const auto equals = option.find('=');
    name = option.substr(0, equals);
    for (const char *withValue : QtOptionsWithValue)
        if (name == withValue)
            return equals != std::string::npos ? 1 : i + 1 < arguments.size() ? 2 : 0;
    for (const char *flag : QtFlags)
        if (option == flag)
            return 1;
    return 0;
}

// --help and --version answer on the terminal, without a display; an argument neither they nor
// Qt take is refused there too, with status 2, except one curve file to open. platformChosen:
// whether Qt's -platform was given.
std::optional<int> answerOptions(int argc, char **argv, QString &curveFile, bool &platformChosen)
{
    bool help = false, version = false;
    const std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);
    for (std::size_t i = 0; i < arguments.size();) {
        const std::string &argument = arguments[i];
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            help = help || argument != "--version";
            version = version || argument == "--version";
            ++i;
        } else if (std::string name; const int taken = qtOptionAt(arguments, i, name)) {
            platformChosen = platformChosen || name == "platform";
            i += taken;
        } else if (argument.rfind('-', 0) != 0 && curveFile.isEmpty()) {
            curveFile = QString::fromUtf8(arguments[i++]); // as Qt reads a name on POSIX
        } else {
            std::fprintf(stderr, "volutra: unknown argument: %s\nTry 'volutra --help'.\n",
                         argument.c_str());
            return 2;
        }
    }
    if (!help && !version)
        return std::nullopt;
    QCoreApplication app(argc, argv); // for the program's folder
    if (version) {
        std::printf("volutra %s\n", VOLUTRA_VERSION);
    } else {
        std::printf("usage: volutra [-h | --help] [--version] [Qt options such as -platform NAME]\n"
                    "               [FILE.volutra]\n"
                    "\n"
                    "Draws curlicue curves in a window, and opens the curve file given, as\n"
                    "File > Open Curve does. The help text (Help > Help) is the copy of\n"
                    "help.txt installed with the program, else help.txt in the working\n"
                    "folder; this run would read: %s\n"
                    "volutra-render draws the same curves without a window.\n",
                    qPrintable(QFileInfo(findHelpFile()).absoluteFilePath()));
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

// Whether Qt has a display to open: a platform chosen (-platform), or the session's. Without
// one, Qt would end the program with an abort and advice to reinstall.
bool displayAvailable(bool platformChosen)
{
    return platformChosen || platform::displayAvailable();
}

} // namespace

VolutraWindows::VolutraWindows() = default;
VolutraWindows::VolutraWindows(VolutraWindows &&) noexcept = default;
VolutraWindows &VolutraWindows::operator=(VolutraWindows &&) noexcept = default;
VolutraWindows::~VolutraWindows() = default;

VolutraWindows createWindows(const curlicue::NumberFormat &format, const QString &helpFile)
{
    VolutraWindows windows;
    windows.fCurlicue = createForm(std::make_unique<TfCurlicue>(format));
    windows.fHelp = createForm(std::make_unique<TfHelp>(helpFile));
    windows.fCurlicue->setHelpWindow(windows.fHelp.get());
    return windows;
}

int runVolutra(int argc, char **argv)
{
    QString curveFile;
    bool platformChosen = false;
    if (const std::optional<int> answered = answerOptions(argc, argv, curveFile, platformChosen))
        return *answered;
    if (!displayAvailable(platformChosen)) {
        std::fprintf(stderr, "volutra: no display (neither DISPLAY nor WAYLAND_DISPLAY is set): "
                             "Volutra is a desktop program and needs a graphical session\n");
        return 1;
    }
    // The curve engine detects overflow and invalid operations itself; it relies on the
    // default rounding, to nearest even.
    std::fesetround(FE_TONEAREST);
    // Past a file-size limit, or into a pipe whose reader went away, a save then fails with
    // "File too large" or "Broken pipe" and is reported, instead of the signal ending the
    // program.
    platform::ignoreWriteSignals();
    const curlicue::NumberFormat format = numberFormatOf(QLocale::system());
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    VolutraApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/volutra.png")));
    VolutraWindows windows = createWindows(format);
    windows.fCurlicue->show();
    if (!curveFile.isEmpty())
        windows.fCurlicue->openCurveFile(curveFile);
    app.exec();
    return 0;
}
