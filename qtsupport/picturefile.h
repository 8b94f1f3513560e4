// Saving a picture as PNG: written to a temporary file and renamed into place, so a failed save
// leaves no partial file and an existing one untouched.
#pragma once

#include <QImage>
#include <QString>

// Throws std::runtime_error "Unable to save picture \"name\": reason".
void savePicture(const QImage &picture, const QString &fileName);
