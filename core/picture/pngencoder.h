// PNG encoding over libpng. A picture of at most two colours, which is every picture a
// curve drawing makes, becomes a one-bit palette image: the same pixels in a fraction of the
// bytes, and quick to compress. Others are stored as 8-bit RGB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace picture {

// Receives the encoded bytes piece by piece, in order.
using ByteSink = std::function<void(std::string_view bytes)>;

// The packed bits of row y: most significant bit first, 1 for the second colour.
using BitRows = std::function<const unsigned char *(std::int32_t y)>;

// Streams a two-colour picture (colours 0x00RRGGBB) as a one-bit palette PNG; only a row at a
// time and the compressor's state are held in memory.
void WriteTwoColourPng(std::int32_t width, std::int32_t height, std::uint32_t first,
                       std::uint32_t second, const BitRows &rows, const ByteSink &sink);

// How a picture's rows are stored: 8-bit indices into a palette of 0xAARRGGBB colours (at most
// 256; alpha below 0xFF is written as the palette's transparency), or 8-bit red, green and blue,
// with alpha for Rgba.
enum class RowKind { Palette, Rgb, Rgba };

// Row y's bytes, as the kind stores them.
using ByteRows = std::function<const unsigned char *(std::int32_t y)>;

// Streams the rows as a PNG of that kind; rows are asked for in order, once each.
void WritePng(std::int32_t width, std::int32_t height, RowKind kind,
              const std::vector<std::uint32_t> &palette, const ByteRows &rows,
              const ByteSink &sink);

// pixels: 0xAARRGGBB values, alpha ignored; stride: the distance between rows, in pixels. A
// picture of the two colours of palette (0x00RRGGBB), or of one of them, gets that palette, in
// that order: the bytes WriteTwoColourPng writes for the same pixels.
std::string EncodePng(const std::uint32_t *pixels, std::int32_t width, std::int32_t height,
                      std::ptrdiff_t stride, const std::vector<std::uint32_t> &palette = {});

} // namespace picture
