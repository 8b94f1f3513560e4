// Saving the picture. A regular file is written under a temporary name and renamed into place,
// so that a failed save leaves no partial file and an existing one untouched. The name's suffix
// chooses the format: PNG (the default, a one-bit palette image; also for a name without a
// suffix), SVG (the curve's lines) or another format Qt writes.
#pragma once

#include "fitmapping.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <stdexcept>

// A picture that could not be saved; the message names the file and the reason.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The name as chosen, with "." and the suffix added where it has no suffix and names no
// existing file.
QString withDefaultSuffix(const QString &chosen, const QString &suffix);

// The suffixes of the formats a picture can be saved in, "png" first.
QStringList pictureSuffixes();

// Throws SaveError "Unable to save picture \"name\": reason", also for a suffix of no format.
void savePicture(const QImage &picture, const QString &fileName);

// Whether the name asks for a vector drawing: ".svg".
bool namesVectorDrawing(const QString &fileName);

// The curve of S and N under the mapping as an SVG drawing of width x height, the lines that
// volutra-render writes for the same curve and mapping. Throws SaveError.
void saveCurveDrawing(double S, std::int32_t N, const curlicue::FitMapping &mapping,
                      std::int32_t width, std::int32_t height, const QString &fileName);
