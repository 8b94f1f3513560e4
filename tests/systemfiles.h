// What the tests ask of the system beyond Qt: special files to put in the program's way, and
// whether it needs a display named in its environment. posix/ and windows/ each answer.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace systemfiles {

// Makes a FIFO of that name; false where the system has none in its folders (Windows).
bool makeFifo(const QString &name);

// A device every write to fails on with "No space left on device" (/dev/full); empty where
// there is none.
QString fullDevice();

// A device that gives bytes for ever to a reader (/dev/zero), or at least no regular file (NUL).
QString endlessDevice();

// Whether the file is a character device (and so was not replaced).
bool isCharacterDevice(const QString &name);

// Whether a window needs DISPLAY or WAYLAND_DISPLAY to open (not on Windows).
bool displayComesFromTheEnvironment();

// Starts the system's shell on a command line, as a user would type it there: sh -c on POSIX,
// cmd /c on Windows.
void startShell(QProcess &shell, const QString &command);

// How the program's settings' location ends: its file on POSIX, its registry key on Windows.
QString settingsLocationEnding();

// The number format that programs started while it lives take as the system's, named as a
// POSIX locale ("de_DE.UTF-8"): on POSIX given them in LC_ALL; on Windows, where the user's
// settings decide, set there as the decimal and group separators and put back at the end.
class ChildLocale {
public:
    ChildLocale(const QByteArray &locale, QProcessEnvironment &environment);
    ~ChildLocale();
    ChildLocale(const ChildLocale &) = delete;
    ChildLocale &operator=(const ChildLocale &) = delete;

private:
    QStringList restore_; // name, value or empty for none; the user's settings as they were
};

} // namespace systemfiles
