// Memory that ran out, named by what needed it, so that a report can say more than "out of
// memory". The text lives in the exception itself: no more memory may be had to hold it.
#pragma once

#include <cstdarg>
#include <cstdio>
#include <new>

namespace curlicue {

class OutOfMemory : public std::bad_alloc {
public:
    // format and what follows, as printf's: what needed the memory.
    [[gnu::format(printf, 2, 3)]] explicit OutOfMemory(const char *format, ...)
    {
        const int start = std::snprintf(text_, sizeof text_, "out of memory (");
        va_list arguments;
        va_start(arguments, format);
        std::vsnprintf(text_ + start, sizeof text_ - std::size_t(start) - 1, format, arguments);
        va_end(arguments);
        std::snprintf(text_ + __builtin_strlen(text_), 2, ")");
    }
    const char *what() const noexcept override { return text_; }

private:
    char text_[160];
};

} // namespace curlicue
