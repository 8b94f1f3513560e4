// Running the built volutra-render, for the tests of it: its exit code and what it wrote.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include "tests/systemfiles.h"

// The volutra-render under test: the build's, or a copy named in VOLUTRA_RENDER (as_nobody.sh
// runs the suites from where the unprivileged user can reach them).
inline QString renderProgram()
{
    return qEnvironmentVariable("VOLUTRA_RENDER", QStringLiteral(VOLUTRA_RENDER));
}

struct Run {
    int exitCode;
    QByteArray out;
    QByteArray err;
};

inline Run render(const QStringList &arguments, const QByteArray &locale = "C.UTF-8",
                  const QString &program = renderProgram())
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const systemfiles::ChildLocale numbers(locale, environment);
    environment.remove(QStringLiteral("DISPLAY")); // it needs none
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return {-1, {}, {}};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The line of a report that starts with name, without the name.
inline QByteArray field(const QByteArray &report, const QByteArray &name)
{
    for (const QByteArray &line : report.split('\n'))
        if (line.startsWith(name + ": "))
            return line.mid(name.size() + 2);
    return {};
}

inline void writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
}

inline QByteArray readFile(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file in the folder, hidden ones (a temporary file) included.
inline qsizetype filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).size();
}
