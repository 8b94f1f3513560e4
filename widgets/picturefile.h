// Saving the picture. A regular file is written under a temporary name and renamed into place,
// so that a failed save leaves no partial file and an existing one untouched. The name's suffix
// chooses the format: PNG (the default, a one-bit palette image; also for a name without a
// suffix) or another format Qt writes; SVG, the curve's lines, is the drawing core's.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A picture that could not be saved; the message names the file and the reason.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The suffixes of the formats a picture can be saved in, "png" first.
QStringList pictureSuffixes();

// Throws SaveError "Unable to save picture \"name\": reason", also for a suffix of no format.
void savePicture(const QImage &picture, const QString &fileName);

// Whether the name asks for PNG: ".png", or no suffix.
bool namesPng(const QString &fileName);

// Whether the name asks for a vector drawing: ".svg".
bool namesVectorDrawing(const QString &fileName);
