// The user's number format, read from a locale (the system's, at start-up) for the curve engine,
// which reads no locale itself.
#pragma once

#include "engine/numbertext.h"

#include <QLocale>

curlicue::NumberFormat numberFormatOf(const QLocale &locale);
