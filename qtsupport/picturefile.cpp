/*
 * Saves a QImage as PNG, using one bit per pixel when it holds only white and red. savePicture
 * opens the target, has writePng encode into it and commits last; twoColourImage makes the compact
 * copy or tells writePng to save the picture as it is.
 */
#include "picturefile.h"

#include <QSaveFile>

#include <optional>
#include <stdexcept>

namespace {

constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;

// One bit per pixel, set for red; nothing when another colour appears.
std::optional<QImage> twoColourImage(const QImage &picture)
{
    // Format_RGB32 sets the alpha byte to 0xFF, so whole pixels can be compared with White and
    // Red.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage mono(rgb.size(), QImage::Format_Mono);
    if (mono.isNull())
        return std::nullopt;
    // A clear bit means White and a set one Red, so the order matters.
    mono.setColorTable({White, Red});
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uchar *bits = mono.scanLine(y);
        for (int x = 0; x < rgb.width(); x += 8) {
            uchar byte = 0;
            for (int i = 0; i < 8 && x + i < rgb.width(); ++i) {
                const QRgb pixel = source[x + i];
                if (pixel == Red)
                    byte |= uchar(0x80 >> i);
                else if (pixel != White)
                    return std::nullopt;
            }
            bits[x / 8] = byte;
        }
    }
    return mono;
}

} // namespace

bool writePng(const QImage &picture, QIODevice *device)
{
    const std::optional<QImage> compact = twoColourImage(picture);
    return (compact ? *compact : picture).save(device, "PNG");
}

void savePicture(const QImage &picture, const QString &fileName)
{
    QSaveFile file(fileName);
    // Each step runs only if the one before succeeded; without commit the target is not replaced.
    const bool saved = file.open(QIODevice::WriteOnly) && writePng(picture, &file) && file.commit();
    if (!saved)
        throw std::runtime_error(QStringLiteral("Unable to save picture \"%1\": %2")
                                     .arg(fileName, file.errorString())
                                     .toStdString());
}
