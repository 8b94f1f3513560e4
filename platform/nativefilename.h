// A file name as the files layer takes it (outputtarget.h, inputfile.h): UTF-8, which is also
// how Qt spells a name's bytes on POSIX systems.
#pragma once

#include <QString>

#include <string>

inline std::string nativeFileName(const QString &name)
{
    return name.toUtf8().toStdString();
}
