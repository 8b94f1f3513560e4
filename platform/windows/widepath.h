// Between the UTF-8 the rest of the program speaks and the UTF-16 of the Windows API, and from
// the system's error codes to the errno numbers and texts the rest of the program reports.
#pragma once

#include <string>

namespace platform {

std::wstring widen(const std::string &utf8);
std::string narrow(const std::wstring &utf16);

// The errno number of a Windows error code where there is one (ENOENT for
// ERROR_FILE_NOT_FOUND, EPIPE for ERROR_NO_DATA, ...), else 0.
int errnoOf(unsigned long error);

// The reason a failure gives: the C library's text of its errno number where it has one, as the
// POSIX version words it, else the system's own message.
std::string reasonOf(unsigned long error);

} // namespace platform
