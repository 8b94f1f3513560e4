/*
 * Gives the tests the POSIX side of what differs between systems: pipes, device names, the shell,
 * the settings path and a child's locale.
 */
#include "tests/systemfiles.h"

#include <QFile>

#include <sys/stat.h>

namespace systemfiles {

bool makeFifo(const QString &name)
{
    return mkfifo(QFile::encodeName(name).constData(), 0600) == 0;
}

QString fullDevice()
{
    return QStringLiteral("/dev/full");
}

QString endlessDevice()
{
    return QStringLiteral("/dev/zero");
}

bool isCharacterDevice(const QString &name)
{
    // lstat does not follow links, so a symbolic link to a device does not count as one.
    struct stat status {};
    return lstat(QFile::encodeName(name).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

bool displayComesFromTheEnvironment()
{
    return true;
}

void startShell(QProcess &shell, const QString &command)
{
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
}

QString settingsLocationEnding()
{
    return QStringLiteral("/volutra/volutra.conf");
}

ChildLocale::ChildLocale(const QByteArray &locale, QProcessEnvironment &environment)
{
    // LC_ALL overrides LANG and the other LC_ variables. Only this environment changes, so the
    // destructor has nothing to undo.
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
}

ChildLocale::~ChildLocale() = default;

} // namespace systemfiles
