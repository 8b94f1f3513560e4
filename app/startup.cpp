#include "startup.h"

#include "application.h"
#include "errorreport.h"
#include "localeformat.h"
#include "tfcurlicue.h"
#include "tfhelp.h"

#include <cfenv>
#include <csignal>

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
} // namespace

VolutraWindows::VolutraWindows() = default;
VolutraWindows::VolutraWindows(VolutraWindows &&) noexcept = default;
VolutraWindows &VolutraWindows::operator=(VolutraWindows &&) noexcept = default;
VolutraWindows::~VolutraWindows() = default;

VolutraWindows createWindows(const curlicue::NumberFormat &format)
{
    VolutraWindows windows;
    windows.fCurlicue = createForm(std::make_unique<TfCurlicue>(format));
    windows.fHelp = createForm(std::make_unique<TfHelp>());
    windows.fCurlicue->setHelpWindow(windows.fHelp.get());
    return windows;
}

int runVolutra(int argc, char **argv)
{
    // The curve engine detects overflow and invalid operations itself; it relies on the
    // default rounding, to nearest even.
    std::fesetround(FE_TONEAREST);
    // Past a file-size limit a save then fails with "File too large" and is reported, instead
    // of the signal ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    const curlicue::NumberFormat format = numberFormatOf(QLocale::system());
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    VolutraApplication app(argc, argv);
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/volutra.png")));
    VolutraWindows windows = createWindows(format);
    windows.fCurlicue->show();
    app.exec();
    return 0;
}
