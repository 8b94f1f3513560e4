#include "pngencoder.h"

#include <zlib.h>

#include <optional>
#include <stdexcept>
#include <vector>

namespace picture {

namespace {

constexpr std::uint32_t ColourMask = 0x00FFFFFF;

void appendBigEndian(std::string &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

void appendChunk(std::string &out, const char type[4], const std::string &data)
{
    appendBigEndian(out, std::uint32_t(data.size()));
    const std::size_t typeStart = out.size();
    out.append(type, 4);
    out += data;
    const auto *checked = reinterpret_cast<const Bytef *>(out.data() + typeStart);
    appendBigEndian(out, std::uint32_t(crc32(0, checked, uInt(4 + data.size()))));
}

// The picture's colours when there are at most two, in order of appearance.
std::optional<std::vector<std::uint32_t>> twoColours(const std::uint32_t *pixels,
                                                     std::int32_t width, std::int32_t height,
                                                     std::ptrdiff_t stride)
{
    std::vector<std::uint32_t> colours;
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t *row = pixels + y * stride;
        for (std::int32_t x = 0; x < width; ++x) {
            const std::uint32_t colour = row[x] & ColourMask;
            if (colours.size() > 0 && colour == colours[0])
                continue;
            if (colours.size() > 1 && colour == colours[1])
                continue;
            if (colours.size() == 2)
                return std::nullopt;
            colours.push_back(colour);
        }
    }
    return colours;
}

// Each row is a filter byte (0, none) and the row's samples.
std::string paletteRows(const std::uint32_t *pixels, std::int32_t width, std::int32_t height,
                        std::ptrdiff_t stride, std::uint32_t second)
{
    const std::size_t rowBytes = 1 + (std::size_t(width) + 7) / 8;
    std::string raw(rowBytes * std::size_t(height), '\0');
    for (std::int32_t y = 0; y < height; ++y) {
        const std::uint32_t *row = pixels + y * stride;
        unsigned char *out = reinterpret_cast<unsigned char *>(&raw[y * rowBytes + 1]);
        for (std::int32_t x = 0; x < width; ++x)
            if ((row[x] & ColourMask) == second)
                out[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
    }
    return raw;
}

std::string rgbRows(const std::uint32_t *pixels, std::int32_t width, std::int32_t height,
                    std::ptrdiff_t stride)
{
    std::string raw;
    raw.reserve((1 + 3 * std::size_t(width)) * std::size_t(height));
    for (std::int32_t y = 0; y < height; ++y) {
        raw += '\0';
        const std::uint32_t *row = pixels + y * stride;
        for (std::int32_t x = 0; x < width; ++x) {
            raw += char((row[x] >> 16) & 0xFF);
            raw += char((row[x] >> 8) & 0xFF);
            raw += char(row[x] & 0xFF);
        }
    }
    return raw;
}

std::string compressed(const std::string &raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef *>(out.data()), &size,
                  reinterpret_cast<const Bytef *>(raw.data()), uLong(raw.size()),
                  Z_DEFAULT_COMPRESSION)
        != Z_OK)
        throw std::runtime_error("Unable to compress the picture");
    out.resize(size);
    return out;
}

} // namespace

std::string EncodePng(const std::uint32_t *pixels, std::int32_t width, std::int32_t height,
                      std::ptrdiff_t stride)
{
    const auto palette = twoColours(pixels, width, height, stride);
    std::string header;
    appendBigEndian(header, std::uint32_t(width));
    appendBigEndian(header, std::uint32_t(height));
    header += char(palette ? 1 : 8); // bit depth
    header += char(palette ? 3 : 2); // colour type: palette or RGB
    header += std::string(3, '\0');  // deflate, adaptive filtering, no interlace

    std::string png("\x89PNG\r\n\x1A\n", 8);
    appendChunk(png, "IHDR", header);
    if (palette) {
        std::string entries;
        for (std::uint32_t colour : *palette) {
            entries += char((colour >> 16) & 0xFF);
            entries += char((colour >> 8) & 0xFF);
            entries += char(colour & 0xFF);
        }
        if (entries.empty())
            entries = std::string(3, '\0'); // an empty picture still needs one entry
        appendChunk(png, "PLTE", entries);
        const std::uint32_t second = palette->size() == 2 ? (*palette)[1] : ~0u;
        appendChunk(png, "IDAT", compressed(paletteRows(pixels, width, height, stride, second)));
    } else {
        appendChunk(png, "IDAT", compressed(rgbRows(pixels, width, height, stride)));
    }
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace picture
