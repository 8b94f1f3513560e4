#include "tests/systemfiles.h"

#include <QSettings>

namespace systemfiles {

bool makeFifo(const QString &)
{
    return false; // Windows' pipes live in \\.\pipe\, never in a folder
}

QString fullDevice()
{
    return {};
}

QString endlessDevice()
{
    return QStringLiteral("NUL"); // it ends at once, yet is no regular file
}

bool isCharacterDevice(const QString &)
{
    return false;
}

bool displayComesFromTheEnvironment()
{
    return false;
}

namespace {
const QString International = QStringLiteral("HKEY_CURRENT_USER\\Control Panel\\International");
} // namespace

void startShell(QProcess &shell, const QString &command)
{
    // cmd reads its command line itself: the command goes as it is, not quoted again.
    shell.setProgram(QStringLiteral("cmd.exe"));
    shell.setNativeArguments(QStringLiteral("/d /s /c \"") + command + u'"');
    shell.start();
}

QString settingsLocationEnding()
{
    return QStringLiteral("\\HKEY_CURRENT_USER\\Software\\volutra\\volutra");
}

ChildLocale::ChildLocale(const QByteArray &locale, QProcessEnvironment &)
{
    // The separators of the locales the tests name; the C locale's are the settings' own.
    QString decimal, group;
    if (locale.startsWith("de_DE")) {
        decimal = QStringLiteral(",");
        group = QStringLiteral(".");
    } else if (locale.startsWith("fr_FR")) {
        decimal = QStringLiteral(",");
        group = QStringLiteral("\u202F");
    } else {
        return;
    }
    QSettings settings(International, QSettings::NativeFormat);
    for (const auto &[name, value] : {std::pair{QStringLiteral("sDecimal"), decimal},
                                      std::pair{QStringLiteral("sThousand"), group}}) {
        restore_ << name << settings.value(name).toString();
        settings.setValue(name, value);
    }
}

ChildLocale::~ChildLocale()
{
    QSettings settings(International, QSettings::NativeFormat);
    for (qsizetype i = 0; i + 1 < restore_.size(); i += 2) {
        if (restore_[i + 1].isEmpty())
            settings.remove(restore_[i]);
        else
            settings.setValue(restore_[i], restore_[i + 1]);
    }
}

} // namespace systemfiles
