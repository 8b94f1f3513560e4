#include "widgets/picturefile.h"

#include "core/output/outputfile.h"
#include "core/picture/pngencoder.h"
#include "engine/rastersurface.h"
#include "platform/nativefilename.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>

namespace {

QString suffixOf(const QString &fileName)
{
    return QFileInfo(fileName).suffix().toLower();
}

[[noreturn]] void fail(const QString &fileName, const QString &reason)
{
    throw SaveError(
        QStringLiteral("Unable to save picture \"%1\": %2").arg(fileName, reason).toStdString());
}

std::string encode(const QImage &picture, const QString &fileName)
{
    if (namesPng(fileName)) {
        const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
        // The curve's own colours in volutra-render's order: the same bytes as its PNG.
        return picture::EncodePng(reinterpret_cast<const std::uint32_t *>(pixels.constBits()),
                                  pixels.width(), pixels.height(), pixels.bytesPerLine() / 4,
                                  {curlicue::White & 0xFFFFFFu, curlicue::Red & 0xFFFFFFu});
    }
    const QString suffix = suffixOf(fileName);
    if (!pictureSuffixes().contains(suffix) || suffix == QLatin1String("svg"))
        fail(fileName, QStringLiteral("\".%1\" names no picture format this program writes; use "
                                      ".png, or one of: %2.")
                           .arg(suffix, pictureSuffixes().mid(1).join(QStringLiteral(", "))));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, suffix.toLatin1());
    QImage pixels = picture;
    pixels.setDevicePixelRatio(1);
    if (!writer.write(pixels))
        fail(fileName, writer.errorString());
    return bytes.toStdString();
}

} // namespace

QStringList pictureSuffixes()
{
    QStringList suffixes{QStringLiteral("png"), QStringLiteral("svg")};
    for (const QByteArray &format : QImageWriter::supportedImageFormats()) {
        const QString suffix = QString::fromLatin1(format).toLower();
        if (!suffixes.contains(suffix))
            suffixes.append(suffix);
    }
    return suffixes;
}

void savePicture(const QImage &picture, const QString &fileName)
{
    const std::string bytes = encode(picture, fileName);
    try {
        // A FIFO nobody reads fails at once instead of freezing the window.
        output::OutputFile file(nativeFileName(fileName),
                                output::OutputFile::SpecialFiles::DontWait);
        file.write(bytes);
        file.publish();
    } catch (const output::OutputError &error) {
        fail(fileName, QString::fromLocal8Bit(error.reason()));
    }
}

bool namesPng(const QString &fileName)
{
    const QString suffix = suffixOf(fileName);
    return suffix.isEmpty() || suffix == QLatin1String("png");
}

bool namesVectorDrawing(const QString &fileName)
{
    return suffixOf(fileName) == QLatin1String("svg");
}
