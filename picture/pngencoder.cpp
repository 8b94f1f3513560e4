/*
 * Turns pixels or packed bits into a PNG, handed to a sink piece by piece: signature and IHDR,
 * then a palette where there is one, the compressed rows as IDAT chunks, and IEND. Both entry
 * points write what precedes the rows first, then feed rows to an ImageData, which sends a chunk
 * whenever its buffer fills, and end with its finish. EncodePng scans the pixels beforehand to
 * choose between one-bit palette and 8-bit RGB, and its sink gathers the result in a string.
 */
#include "pngencoder.h"

#include <zlib.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <vector>

namespace picture {

namespace {

// Drops the alpha byte, so 0xFF102030 and 0x00102030 count as one colour.
constexpr std::uint32_t ColourMask = 0x00FFFFFF;
constexpr std::size_t ChunkBytes = 1 << 16; // compressed bytes per IDAT chunk

void appendBigEndian(std::string &out, std::uint32_t value)
{
    // Highest byte first: 300 (0x12C) becomes 00 00 01 2C.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

void writeChunk(const ByteSink &sink, const char type[4], std::string_view data)
{
    std::string chunk;
    // The 12 extra bytes are the length, type and CRC fields, four each.
    chunk.reserve(data.size() + 12);
    appendBigEndian(chunk, std::uint32_t(data.size()));
    chunk.append(type, 4);
    chunk += data;
    // The CRC covers the type and the data but not the length, so it starts 4 bytes in.
    const auto *checked = reinterpret_cast<const Bytef *>(chunk.data() + 4);
    appendBigEndian(chunk, std::uint32_t(crc32(0, checked, uInt(4 + data.size()))));
    sink(chunk);
}

void writeHeader(const ByteSink &sink, std::int32_t width, std::int32_t height, int bitDepth,
                 int colourType)
{
    sink(std::string_view("\x89PNG\r\n\x1A\n", 8));
    std::string header;
    appendBigEndian(header, std::uint32_t(width));
    appendBigEndian(header, std::uint32_t(height));
    header += char(bitDepth);
    header += char(colourType);
    header += std::string(3, '\0'); // deflate, adaptive filtering, no interlace
    writeChunk(sink, "IHDR", header);
}

// Compresses rows into IDAT chunks as they come. Each row is a filter byte (0, none) and the
// row's samples.
class ImageData {
public:
    explicit ImageData(const ByteSink &sink) : sink_(sink), out_(ChunkBytes, '\0')
    {
        if (deflateInit(&stream_, Z_DEFAULT_COMPRESSION) != Z_OK)
            throw std::runtime_error("Unable to compress the picture");
        resetOutput();
    }
    ~ImageData() { deflateEnd(&stream_); }

    void addRow(const unsigned char *samples, std::size_t size)
    {
        static const unsigned char noFilter = 0;
        deflateSome(&noFilter, 1, Z_NO_FLUSH);
        deflateSome(samples, size, Z_NO_FLUSH);
    }

    void finish()
    {
        deflateSome(nullptr, 0, Z_FINISH);
        emit();
        writeChunk(sink_, "IEND", {});
    }

private:
    // Returns only once zlib has taken all the input, so the caller may reuse its row buffer at
    // once; with Z_FINISH it goes on until the stream has ended.
    void deflateSome(const unsigned char *data, std::size_t size, int flush)
    {
        stream_.next_in = const_cast<Bytef *>(data);
        stream_.avail_in = uInt(size);
        for (;;) {
            const int result = deflate(&stream_, flush);
            if (result == Z_STREAM_ERROR)
                throw std::runtime_error("Unable to compress the picture");
            // A full buffer may leave more output pending inside zlib even with no input left, so
            // it is emitted and deflate called again. If nothing was pending, that call gives
            // Z_BUF_ERROR, which is harmless here.
            if (stream_.avail_out == 0) {
                emit();
                continue;
            }
            if (stream_.avail_in == 0 && (flush != Z_FINISH || result == Z_STREAM_END))
                return;
        }
    }

    void emit()
    {
        const std::size_t used = out_.size() - stream_.avail_out;
        // Nothing is left over when the buffer was emitted just before, and no empty chunk is
        // written then.
        if (used > 0)
            writeChunk(sink_, "IDAT", std::string_view(out_.data(), used));
        resetOutput();
    }

    void resetOutput()
    {
        stream_.next_out = reinterpret_cast<Bytef *>(out_.data());
        stream_.avail_out = uInt(out_.size());
    }

    // Held by reference: the sink must outlive this object.
    const ByteSink &sink_;
    // Zeroed, so that deflateInit finds null allocator pointers and uses zlib's own.
    z_stream stream_{};
    std::string out_;
};

void writePalette(const ByteSink &sink, const std::vector<std::uint32_t> &colours)
{
    std::string entries;
    for (std::uint32_t colour : colours) {
        entries += char((colour >> 16) & 0xFF);
        entries += char((colour >> 8) & 0xFF);
        entries += char(colour & 0xFF);
    }
    if (entries.empty())
        entries = std::string(3, '\0'); // an empty picture still needs one entry
    writeChunk(sink, "PLTE", entries);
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
            // A third colour ends the scan at once. A picture without pixels gives an empty list
            // instead, which still counts as a palette picture.
            if (colours.size() == 2)
                return std::nullopt;
            colours.push_back(colour);
        }
    }
    return colours;
}

} // namespace

void WriteTwoColourPng(std::int32_t width, std::int32_t height, std::uint32_t first,
                       std::uint32_t second, const BitRows &rows, const ByteSink &sink)
{
    writeHeader(sink, width, height, 1, 3);
    writePalette(sink, {first & ColourMask, second & ColourMask});
    ImageData data(sink);
    // Rounded up to whole bytes: a width of 10 takes 2.
    const std::size_t rowBytes = (std::size_t(width) + 7) / 8;
    for (std::int32_t y = 0; y < height; ++y)
        data.addRow(rows(y), rowBytes);
    data.finish();
}

std::string EncodePng(const std::uint32_t *pixels, std::int32_t width, std::int32_t height,
                      std::ptrdiff_t stride)
{
    std::string png;
    const ByteSink append = [&png](std::string_view bytes) { png += bytes; };
    const auto palette = twoColours(pixels, width, height, stride);
    if (palette) {
        writeHeader(append, width, height, 1, 3);
        writePalette(append, *palette);
        // With fewer than two colours, ~0u equals no masked pixel, whose top byte is 0, so every
        // bit stays 0 and selects the first entry.
        const std::uint32_t second = palette->size() == 2 ? (*palette)[1] : ~0u;
        std::vector<unsigned char> row((std::size_t(width) + 7) / 8);
        ImageData data(append);
        for (std::int32_t y = 0; y < height; ++y) {
            // Bits are only ORed in below, so those of the previous row must be cleared first.
            std::fill(row.begin(), row.end(), 0);
            const std::uint32_t *source = pixels + y * stride;
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            for (std::int32_t x = 0; x < width; ++x)
                if ((source[x] & ColourMask) == second)
                    row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
            data.addRow(row.data(), row.size());
        }
        data.finish();
    } else {
        writeHeader(append, width, height, 8, 2);
        std::vector<unsigned char> row(3 * std::size_t(width));
        ImageData data(append);
        for (std::int32_t y = 0; y < height; ++y) {
            const std::uint32_t *source = pixels + y * stride;
            for (std::int32_t x = 0; x < width; ++x) {
                row[3 * x] = (source[x] >> 16) & 0xFF;
                row[3 * x + 1] = (source[x] >> 8) & 0xFF;
                row[3 * x + 2] = source[x] & 0xFF;
            }
            data.addRow(row.data(), row.size());
        }
        data.finish();
    }
    return png;
}

} // namespace picture
