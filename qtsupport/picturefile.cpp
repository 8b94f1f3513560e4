#include "picturefile.h"

#include <QSaveFile>

#include <stdexcept>

void savePicture(const QImage &picture, const QString &fileName)
{
    QSaveFile file(fileName);
    const bool saved = file.open(QIODevice::WriteOnly) && picture.save(&file, "PNG") && file.commit();
    if (!saved)
        throw std::runtime_error(QStringLiteral("Unable to save picture \"%1\": %2")
                                     .arg(fileName, file.errorString())
                                     .toStdString());
}
