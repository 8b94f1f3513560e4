// Reading help.txt: a byte-order mark chooses UTF-8, UTF-16LE or UTF-16BE and is dropped,
// a file without one is UTF-8; lines end with CR LF, LF or CR.
#pragma once

#include <QByteArray>
#include <QStringList>

QStringList decodeHelpText(const QByteArray &bytes);

// Reads the whole file; throws std::runtime_error "Unable to open file \"name\": reason".
QStringList loadHelpText(const QString &fileName);
