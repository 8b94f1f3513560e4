// Picture files: PNG, written compactly, and saved through a temporary file renamed into place
// so that a failed save leaves no partial file and an existing one untouched.
#pragma once

#include <QImage>
#include <QString>

class QIODevice;

// Writes the picture as PNG. A picture of white and red alone, which is every picture this
// program paints, is written with a two-colour palette: the same pixels, a fraction of the
// bytes, and several times faster to compress. Returns false on a write error.
bool writePng(const QImage &picture, QIODevice *device);

// Throws std::runtime_error "Unable to save picture \"name\": reason".
void savePicture(const QImage &picture, const QString &fileName);
