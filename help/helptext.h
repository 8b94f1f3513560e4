// Reading help.txt: a byte-order mark chooses UTF-8, UTF-16LE or UTF-16BE and is dropped,
// a file without one is UTF-8; lines end with CR LF, LF or CR.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

QStringList decodeHelpText(const QByteArray &bytes);

// The copy of help.txt installed with the program: share/volutra beside its bin folder, under
// any prefix, and in a build tree (build/app/../share/volutra).
QString installedHelpFile();

// The installed copy (installed) where it exists, so that a help.txt of the user's in the
// folder the program starts in (the home folder, from a menu) is not taken for the program's;
// else help.txt in the working folder, as a program run from its source tree has it.
QString findHelpFile(const QString &installed = installedHelpFile());

// Larger help files are refused: help is a page of text, and a stray binary would take long to
// lay out.
inline constexpr qsizetype MaximumHelpBytes = 1 << 20;

// Reads the whole file when it is a regular file of at most MaximumHelpBytes; throws
// std::runtime_error "Unable to open file \"name\": reason" otherwise, and never waits (a FIFO
// named so is refused at once).
QStringList loadHelpText(const QString &fileName);
