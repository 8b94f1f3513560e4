#include "picturememory.h"

#include "processmemory.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint64_t EncoderBytes = 1 << 20; // libpng and zlib: their state and window, a row

std::string size(std::uint64_t bytes)
{
    char text[32];
    if (bytes >= (std::uint64_t(1) << 30))
        std::snprintf(text, sizeof text, "%.1f GiB", double(bytes) / double(1 << 30));
    else
        std::snprintf(text, sizeof text, "%.1f MiB", double(bytes) / double(1 << 20));
    return text;
}

[[noreturn]] void refuse(std::int32_t width, std::int32_t height, std::uint64_t available,
                         int copies = 1)
{
    const std::string pictures = copies > 1 ? std::to_string(copies) + " pictures of " : "A ";
    throw std::runtime_error(pictures + std::to_string(width) + "x" + std::to_string(height)
                             + (copies > 1 ? " need " : " picture needs ")
                             + size(pictureMemoryCost(width, height) * std::uint64_t(copies))
                             + " of memory; "
                             + (available ? "this process can have " + size(available)
                                          : std::string("the system could not give that much")));
}

} // namespace

std::uint64_t pictureMemoryCost(std::int32_t width, std::int32_t height)
{
    return curlicue::BitRaster::ByteSize(width, height) + EncoderBytes;
}

void checkPictureMemory(std::int32_t width, std::int32_t height, int copies)
{
    const std::uint64_t available = curlicue::ProcessMemoryAvailable();
    if (available > 0 && pictureMemoryCost(width, height) * std::uint64_t(copies) > available)
        refuse(width, height, available, copies);
}

curlicue::BitRaster allocatePicture(std::int32_t width, std::int32_t height)
{
    try {
        return curlicue::BitRaster(width, height);
    } catch (const std::bad_alloc &) {
        refuse(width, height, 0);
    }
}
