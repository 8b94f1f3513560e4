/*
 * Finds the help file, reads it within a size limit and splits it into lines. The encoding is
 * chosen from the leading bytes alone, and each outcome other than a complete read ends in a
 * std::runtime_error that names the file.
 */
#include "help/helptext.h"

#include "platform/inputfile.h"
#include "platform/nativefilename.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <stdexcept>

QStringList decodeHelpText(const QByteArray &bytes)
{
    QStringDecoder::Encoding encoding = QStringDecoder::Utf8;
    qsizetype bom = 0;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bom = 3;
    } else if (bytes.startsWith("\xFF\xFE")) {
        encoding = QStringDecoder::Utf16LE;
        bom = 2;
    } else if (bytes.startsWith("\xFE\xFF")) {
        encoding = QStringDecoder::Utf16BE;
        bom = 2;
    }
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    const QString text = decoder(bytes.sliced(bom));
    if (text.isEmpty())
        return {};
    // CR LF stands first in the pattern, or each such line end would match twice and add a blank
    // line.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // A line end closes the last line; it does not open another.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString installedHelpFile()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath()
                           + QStringLiteral("/" VOLUTRA_HELP_FROM_PROGRAM));
}

QString findHelpFile(const QString &installed)
{
    const QFileInfo copy(installed);
    // exists() follows links and is false for a broken one, so isSymLink() is what keeps a broken
    // installed link from giving way to help.txt in the working folder.
    return copy.exists() || copy.isSymLink() ? installed : QStringLiteral("help.txt");
}

QStringList loadHelpText(const QString &fileName)
{
    // Only a regular file is read: opening a FIFO would wait for a writer for ever, and a
    // device could be endless.
    const output::InputFile file = output::readInputFile(nativeFileName(fileName), MaximumHelpBytes,
                                                         output::InputKinds::RegularOnly);
    QString reason;
    switch (file.outcome) {
    case output::InputFile::Outcome::Read:
        return decodeHelpText(QByteArray::fromStdString(file.bytes));
    case output::InputFile::Outcome::CannotOpen:
    case output::InputFile::Outcome::CannotRead:
        reason = QString::fromStdString(file.reason);
        break;
    case output::InputFile::Outcome::TooLarge:
        // With the limit at 1 << 20 bytes the shift gives 1, so the text reads "over 1 MB".
        reason = QStringLiteral("File too large (over %1 MB)").arg(MaximumHelpBytes >> 20);
        break;
    case output::InputFile::Outcome::NotRegular:
        reason = QStringLiteral("Not a regular file");
        break;
    }
    // Both texts go into one arg call, so a %2 inside the file name is not taken for a place
    // marker.
    throw std::runtime_error(
        QStringLiteral("Unable to open file \"%1\": %2").arg(fileName, reason).toStdString());
}
