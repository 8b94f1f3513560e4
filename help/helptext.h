// Reading help.txt: a byte-order mark chooses UTF-8, UTF-16LE or UTF-16BE and is dropped,
// a file without one is UTF-8; lines end with CR LF, LF or CR.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

QStringList decodeHelpText(const QByteArray &bytes);

// help.txt in the working directory, as always; where there is none, the copy installed with
// the program (share/volutra beside its bin folder, also in a build tree); where neither is,
// "help.txt", so that the error names the file the program looked for first.
QString findHelpFile();

// Larger help files are refused: help is a page of text, and a stray binary would take long to
// lay out.
inline constexpr qsizetype MaximumHelpBytes = 1 << 20;

// Reads the whole file when it is a regular file of at most MaximumHelpBytes; throws
// std::runtime_error "Unable to open file \"name\": reason" otherwise, and never waits (a FIFO
// named so is refused at once).
QStringList loadHelpText(const QString &fileName);
