#include "locale/localeformat.h"

curlicue::NumberFormat numberFormatOf(const QLocale &locale)
{
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}
