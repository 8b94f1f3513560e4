// window_tests: every subject's cases, or one subject's ("window_tests views"), or some of its
// cases ("window_tests views fitIsTheRenderersFit"), with Qt Test's options.
// --cases lists them all as SUBJECT.CASE, one a line, for ctest to register each on its own.
// Run alone, the program gives itself the suite's screen: Qt's offscreen platform, 1920 x 1200
// pixels at the design's ratio, 1.25.
#include "app/application.h"
#include "tests/windowfixture.h"

#include <QMetaMethod>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

std::vector<WindowSubject> &windowSubjects()
{
    static std::vector<WindowSubject> subjects;
    return subjects;
}

namespace {

bool isCase(const QMetaMethod &method)
{
    const QByteArray name = method.name();
    return method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private
           && method.parameterCount() == 0 && !name.endsWith("_data") && name != "initTestCase"
           && name != "cleanupTestCase" && name != "init" && name != "cleanup";
}

void listCases(const std::vector<WindowSubject> &subjects)
{
    for (const WindowSubject &subject : subjects)
        for (int i = QObject::staticMetaObject.methodCount(); i < subject.cases->methodCount(); ++i)
            if (const QMetaMethod method = subject.cases->method(i); isCase(method))
                std::printf("%s.%s\n", subject.name, method.name().constData());
}

// The suite's screen, where the caller gives none.
void useTheSuitesScreen()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" OFFSCREEN_SCREEN);
    if (!qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        qputenv("QT_SCALE_FACTOR", "1.25");
        if (!qEnvironmentVariableIsSet("VOLUTRA_EXPECTED_AREA"))
            qputenv("VOLUTRA_EXPECTED_AREA", "900x600");
    }
}

} // namespace

// The tests run inside the program's own application object, so that errors escaping handlers
// take the program's path to the error report.
int main(int argc, char **argv)
{
    std::vector<WindowSubject> &subjects = windowSubjects();
    std::sort(subjects.begin(), subjects.end(), [](const WindowSubject &a, const WindowSubject &b) {
        return std::strcmp(a.name, b.name) < 0;
    });
    if (argc == 2 && std::string_view(argv[1]) == "--cases") {
        listCases(subjects);
        return 0;
    }
    useTheSuitesScreen();
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    VolutraApplication app(argc, argv);
    // Qt Test's arguments, without the subject's name where one is given (anywhere among
    // them: a log's -o may come first).
    std::vector<char *> arguments(argv, argv + argc);
    auto named = subjects.end();
    for (auto argument = arguments.begin() + 1; argument != arguments.end(); ++argument) {
        named = std::find_if(subjects.begin(), subjects.end(), [&](const WindowSubject &subject) {
            return std::strcmp(subject.name, *argument) == 0;
        });
        if (named != subjects.end()) {
            arguments.erase(argument);
            break;
        }
    }
    int status = 0;
    for (auto subject = subjects.begin(); subject != subjects.end(); ++subject) {
        if (named != subjects.end() && subject != named)
            continue;
        const std::unique_ptr<QObject> cases = subject->make();
        status |= QTest::qExec(cases.get(), int(arguments.size()), arguments.data());
    }
    return status;
}
