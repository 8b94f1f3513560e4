#include "core/picture/pngencoder.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>

#include <csetjmp>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

namespace picture {

namespace {

constexpr std::uint32_t ColourMask = 0x00FFFFFF;

// One PNG written through libpng, a row at a time, into a sink. libpng reports errors by
// jumping back to the setjmp in write(); a sink that throws (a full disk) has its exception
// kept across that jump and thrown again once libpng has been left, since exceptions must not
// travel through C frames.
class PngWriter {
public:
    PngWriter(const ByteSink &sink) : sink_(sink)
    {
        png_ = png_create_write_struct(PNG_LIBPNG_VER_STRING, this, &PngWriter::onError,
                                       &PngWriter::onWarning);
        info_ = png_ ? png_create_info_struct(png_) : nullptr;
        if (!info_) {
            png_destroy_write_struct(&png_, nullptr);
            throw std::bad_alloc();
        }
        png_set_write_fn(png_, this, &PngWriter::onWrite, nullptr);
    }
    ~PngWriter() { png_destroy_write_struct(&png_, &info_); }
    PngWriter(const PngWriter &) = delete;
    PngWriter &operator=(const PngWriter &) = delete;

    // The picture's form: a bit depth and colour type, with the palette and its transparency
    // for a palette image.
    struct Form {
        int bitDepth = 8;
        int colourType = PNG_COLOR_TYPE_RGB;
        std::vector<png_color> palette;
        std::vector<png_byte> transparency; // the alpha of the first entries; none when opaque
        int filters = PNG_FILTER_NONE;
        bool runLengths = false; // zlib's run-length strategy: fast on large even areas
    };

    // rows(y) gives each row's samples.
    template <typename Rows>
    void write(std::int32_t width, std::int32_t height, const Form &form, const Rows &rows)
    {
        if (setjmp(png_jmpbuf(png_)) == 0) {
            png_set_IHDR(png_, info_, png_uint_32(width), png_uint_32(height), form.bitDepth,
                         form.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                         PNG_FILTER_TYPE_DEFAULT);
            if (!form.palette.empty())
                png_set_PLTE(png_, info_, form.palette.data(), int(form.palette.size()));
            if (!form.transparency.empty())
                png_set_tRNS(png_, info_, form.transparency.data(), int(form.transparency.size()),
                             nullptr);
            png_set_filter(png_, PNG_FILTER_TYPE_BASE, form.filters);
            if (form.runLengths)
                png_set_compression_strategy(png_, Z_RLE);
            png_write_info(png_, info_);
            for (std::int32_t y = 0; y < height; ++y)
                png_write_row(png_, rows(y));
            png_write_end(png_, nullptr);
            return;
        }
        if (sinkError_)
            std::rethrow_exception(sinkError_);
        throw std::runtime_error("Unable to encode the picture: " + libraryError_);
    }

private:
    static void onWrite(png_structp png, png_bytep data, png_size_t size)
    {
        auto *self = static_cast<PngWriter *>(png_get_io_ptr(png));
        try {
            self->sink_(std::string_view(reinterpret_cast<const char *>(data), size));
        } catch (...) {
            self->sinkError_ = std::current_exception();
            png_error(png, "write failed");
        }
    }

    static void onError(png_structp png, png_const_charp message)
    {
        auto *self = static_cast<PngWriter *>(png_get_error_ptr(png));
        if (!self->sinkError_)
            self->libraryError_ = message;
        png_longjmp(png, 1);
    }

    // libpng warns where it goes on without something it could not have (a filter's buffer when
    // memory is short): the picture is whole all the same, and a run's messages are its own.
    static void onWarning(png_structp, png_const_charp) {}

    const ByteSink &sink_;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    std::exception_ptr sinkError_;
    std::string libraryError_;
};

png_color paletteEntry(std::uint32_t colour)
{
    return {png_byte((colour >> 16) & 0xFF), png_byte((colour >> 8) & 0xFF),
            png_byte(colour & 0xFF)};
}

// A one-bit palette picture: lines on white compress well as they are, so no filter is spent.
PngWriter::Form oneBitForm(const std::vector<png_color> &palette)
{
    PngWriter::Form form;
    form.bitDepth = 1;
    form.colourType = PNG_COLOR_TYPE_PALETTE;
    form.palette = palette;
    return form;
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

} // namespace

void WriteTwoColourPng(std::int32_t width, std::int32_t height, std::uint32_t first,
                       std::uint32_t second, const BitRows &rows, const ByteSink &sink)
{
    PngWriter(sink).write(width, height, oneBitForm({paletteEntry(first), paletteEntry(second)}),
                          [&rows](std::int32_t y) { return const_cast<png_bytep>(rows(y)); });
}

void WritePng(std::int32_t width, std::int32_t height, RowKind kind,
              const std::vector<std::uint32_t> &palette, const ByteRows &rows, const ByteSink &sink)
{
    PngWriter::Form form;
    if (kind == RowKind::Palette) {
        form.colourType = PNG_COLOR_TYPE_PALETTE;
        for (const std::uint32_t colour : palette)
            form.palette.push_back(paletteEntry(colour));
        // The transparency table may stop after the last entry that is not opaque.
        std::size_t translucent = palette.size();
        while (translucent > 0 && (palette[translucent - 1] >> 24) == 0xFF)
            --translucent;
        for (std::size_t i = 0; i < translucent; ++i)
            form.transparency.push_back(png_byte(palette[i] >> 24));
        form.runLengths = true;
    } else {
        form.colourType = kind == RowKind::Rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA;
        // Colour that runs smoothly along a line compresses far better as differences, and the
        // background's long runs of them as runs.
        form.filters = PNG_FILTER_SUB;
        form.runLengths = true;
    }
    PngWriter(sink).write(width, height, form,
                          [&rows](std::int32_t y) { return const_cast<png_bytep>(rows(y)); });
}

std::string EncodePng(const std::uint32_t *pixels, std::int32_t width, std::int32_t height,
                      std::ptrdiff_t stride, const std::vector<std::uint32_t> &preferred)
{
    std::string png;
    const ByteSink append = [&png](std::string_view bytes) { png += bytes; };
    PngWriter writer(append);
    std::optional<std::vector<std::uint32_t>> colours = twoColours(pixels, width, height, stride);
    if (colours && preferred.size() == 2
        && std::all_of(colours->begin(), colours->end(), [&](std::uint32_t colour) {
               return colour == preferred[0] || colour == preferred[1];
           }))
        colours = preferred;
    if (colours) {
        std::vector<png_color> palette;
        for (const std::uint32_t colour : *colours)
            palette.push_back(paletteEntry(colour));
        if (palette.empty())
            palette.push_back({0, 0, 0}); // an empty picture still needs one entry
        const std::uint32_t second = colours->size() == 2 ? (*colours)[1] : ~0u;
        std::vector<png_byte> row((std::size_t(width) + 7) / 8);
        writer.write(width, height, oneBitForm(palette), [&](std::int32_t y) {
            std::fill(row.begin(), row.end(), 0);
            const std::uint32_t *source = pixels + y * stride;
            for (std::int32_t x = 0; x < width; ++x)
                if ((source[x] & ColourMask) == second)
                    row[x / 8] |= static_cast<png_byte>(0x80 >> (x % 8));
            return row.data();
        });
    } else {
        std::vector<png_byte> row(3 * std::size_t(width));
        writer.write(width, height, PngWriter::Form{}, [&](std::int32_t y) {
            const std::uint32_t *source = pixels + y * stride;
            for (std::int32_t x = 0; x < width; ++x) {
                row[3 * x] = (source[x] >> 16) & 0xFF;
                row[3 * x + 1] = (source[x] >> 8) & 0xFF;
                row[3 * x + 2] = source[x] & 0xFF;
            }
            return row.data();
        });
    }
    return png;
}

} // namespace picture
