// Saving the picture as PNG. A regular file is written under a temporary name and renamed into
// place, so that a failed save leaves no partial file and an existing one untouched.
#pragma once

#include <QImage>
#include <QString>

// Throws std::runtime_error "Unable to save picture \"name\": reason".
void savePicture(const QImage &picture, const QString &fileName);
