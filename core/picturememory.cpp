/*
 * Estimates what a picture will hold in memory and compares it with what the platform says this
 * process can have. Callers check first and allocate later; both refusals end in refuse(), which
 * words the error. An available figure of 0 is taken as no known limit: the checks then pass, and
 * a failed allocation is what reports the shortage.
 */
#include "core/picturememory.h"

#include "platform/processlimits.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

namespace {

constexpr std::uint64_t EncoderBytes = 1 << 20; // libpng and zlib: their state and window, a row
// 256 MiB, the ceiling of a band's budget however much more is available.
constexpr std::uint64_t BandBytes = std::uint64_t(1) << 28;

// The products are taken in 64 bits, since width times rows can exceed 32.
std::uint64_t drawingBytes(const style::Style &style, std::int32_t width, std::int64_t rows)
{
    if (style.isDefault())
        return curlicue::BitRaster::RowBytes(width) * std::uint64_t(rows);
    // The drawing's own, and a row of the file's as it is made.
    return style::DrawingBytesPerPixel(style::KindOf(style)) * std::uint64_t(width)
               * std::uint64_t(rows)
           + 4 * std::uint64_t(width);
}

std::string size(std::uint64_t bytes)
{
    char text[32];
    // 2^30 bytes read "1.0 GiB", and 2^28 read "256.0 MiB".
    if (bytes >= (std::uint64_t(1) << 30))
        std::snprintf(text, sizeof text, "%.1f GiB", double(bytes) / double(1 << 30));
    else
        std::snprintf(text, sizeof text, "%.1f MiB", double(bytes) / double(1 << 20));
    return text;
}

// An available of 0 means that an allocation failed, and changes the message's ending. Never
// returning, it lets the allocating functions end in their catch blocks without a value.
[[noreturn]] void refuse(std::int32_t width, std::int32_t height, std::uint64_t needed,
                         std::uint64_t available, int copies = 1)
{
    const std::string pictures = copies > 1 ? std::to_string(copies) + " pictures of " : "A ";
    throw std::runtime_error(pictures + std::to_string(width) + "x" + std::to_string(height)
                             + (copies > 1 ? " need " : " picture needs ") + size(needed)
                             + " of memory; "
                             + (available ? "this process can have " + size(available)
                                          : std::string("the system could not give that much")));
}

} // namespace

std::uint64_t pictureMemoryCost(std::int32_t width, std::int32_t height, const style::Style &style)
{
    return drawingBytes(style, width, height) + EncoderBytes;
}

void checkPictureMemory(std::int32_t width, std::int32_t height, int copies,
                        const style::Style &style)
{
    const std::uint64_t available = platform::processMemoryAvailable();
    // Each copy is counted with an encoder of its own.
    const std::uint64_t needed = pictureMemoryCost(width, height, style) * std::uint64_t(copies);
    if (available > 0 && needed > available)
        refuse(width, height, needed, available, copies);
}

curlicue::BitRaster allocatePicture(std::int32_t width, std::int32_t height)
{
    try {
        return curlicue::BitRaster(width, height);
    } catch (const std::bad_alloc &) {
        refuse(width, height, pictureMemoryCost(width, height), 0);
    }
}

std::int32_t rowsPerBand(const style::Style &style, std::int32_t width, std::int32_t height)
{
    const std::uint64_t available = platform::processMemoryAvailable();
    // Half of what is available at most: with 100 MiB free the budget is 50 MiB, and rows of 1 MiB
    // make bands of 50.
    const std::uint64_t budget = available > 0 ? std::min(BandBytes, available / 2) : BandBytes;
    // Includes the file's row, which the division below thus counts for every row of the band: the
    // estimate errs towards smaller bands.
    const std::uint64_t row = drawingBytes(style, width, 1);
    if (available > 0 && row + EncoderBytes > available)
        refuse(width, height, row + EncoderBytes, available);
    // A budget below one row still gives one, which the check above has found to fit. Width and
    // height must be at least 1: row is a divisor, and clamp needs its upper bound no lower than
    // 1.
    return std::int32_t(std::clamp<std::uint64_t>(budget / row, 1, std::uint64_t(height)));
}

style::StyledRaster allocateStyledPicture(const style::Style &style, std::int32_t width,
                                          std::int32_t height, std::int32_t top, std::int32_t rows,
                                          std::int64_t segments, int strips)
{
    try {
        return style::StyledRaster(style, width, height, top, rows, segments, strips);
    } catch (const std::bad_alloc &) {
        // Counts the rows asked for, not the picture's height, as only those are held.
        refuse(width, height, drawingBytes(style, width, rows) + EncoderBytes, 0);
    }
}
