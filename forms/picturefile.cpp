#include "picturefile.h"

#include "pngencoder.h"

#include <QSaveFile>

#include <stdexcept>

void savePicture(const QImage &picture, const QString &fileName)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const std::string png =
        picture::EncodePng(reinterpret_cast<const std::uint32_t *>(pixels.constBits()),
                           pixels.width(), pixels.height(), pixels.bytesPerLine() / 4);
    QSaveFile file(fileName);
    const bool saved = file.open(QIODevice::WriteOnly)
                       && file.write(png.data(), qint64(png.size())) == qint64(png.size())
                       && file.commit();
    if (!saved)
        throw std::runtime_error(QStringLiteral("Unable to save picture \"%1\": %2")
                                     .arg(fileName, file.errorString())
                                     .toStdString());
}
