#include "helptext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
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
                           + QStringLiteral("/../share/volutra/help.txt"));
}

QString findHelpFile(const QString &installed)
{
    const QFileInfo copy(installed);
    return copy.exists() || copy.isSymLink() ? installed : QStringLiteral("help.txt");
}

QStringList loadHelpText(const QString &fileName)
{
    const auto fail = [&fileName](const QString &reason) {
        throw std::runtime_error(
            QStringLiteral("Unable to open file \"%1\": %2").arg(fileName, reason).toStdString());
    };
    // Only a regular file is read: opening a FIFO would wait for a writer for ever, and a
    // device could be endless. Not waiting, the open itself cannot hang. Linux has no share
    // modes: the file is opened read-only and others may still write it.
    const QString tooLarge =
        QStringLiteral("File too large (over %1 MB)").arg(MaximumHelpBytes >> 20);
    const QByteArray path = QFile::encodeName(fileName);
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISDIR(status.st_mode))
        fail(QString::fromLocal8Bit(std::strerror(EISDIR)));
    if (!S_ISREG(status.st_mode))
        fail(QStringLiteral("Not a regular file"));
    if (status.st_size > MaximumHelpBytes)
        fail(tooLarge);
    QByteArray bytes;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            fail(QString::fromLocal8Bit(std::strerror(errno)));
        if (got == 0)
            break;
        bytes.append(buffer, got);
        if (bytes.size() > MaximumHelpBytes) // it grew meanwhile
            fail(tooLarge);
    }
    return decodeHelpText(bytes);
}
