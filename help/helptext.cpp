#include "helptext.h"

#include <QFile>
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
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // A line end closes the last line; it does not open another.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QStringList loadHelpText(const QString &fileName)
{
    // Linux has no share modes: the file is opened read-only and others may still write it.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Unable to open file \"%1\": %2")
                                     .arg(fileName, file.errorString())
                                     .toStdString());
    return decodeHelpText(file.readAll());
}
