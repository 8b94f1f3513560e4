#include "picturefile.h"

#include "outputfile.h"
#include "pngencoder.h"

#include <QFile>

#include <stdexcept>

void savePicture(const QImage &picture, const QString &fileName)
{
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    const std::string png =
        picture::EncodePng(reinterpret_cast<const std::uint32_t *>(pixels.constBits()),
                           pixels.width(), pixels.height(), pixels.bytesPerLine() / 4);
    try {
        // A FIFO nobody reads fails at once instead of freezing the window.
        output::OutputFile file(QFile::encodeName(fileName).toStdString(),
                                output::OutputFile::SpecialFiles::DontWait);
        file.write(png);
        file.commit();
    } catch (const output::OutputError &error) {
        throw std::runtime_error(QStringLiteral("Unable to save picture \"%1\": %2")
                                     .arg(fileName, QString::fromLocal8Bit(error.reason()))
                                     .toStdString());
    }
}
