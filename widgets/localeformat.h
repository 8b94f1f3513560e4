// The user's number format, read from the system locale for the curve engine.
#pragma once

#include "numbertext.h"

#include <QLocale>

curlicue::NumberFormat numberFormatOf(const QLocale &locale);
