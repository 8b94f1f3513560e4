// What a picture costs in memory, known before it is allocated: volutra-render refuses a
// picture this process cannot hold instead of being killed halfway.
#pragma once

#include "core/style/style.h"
#include "core/style/styledraster.h"
#include "engine/rastersurface.h"

#include <cstdint>

// The bytes a width x height render to PNG holds at its peak: the picture drawn whole (one bit a
// pixel, or what the style keeps a pixel), and the encoder's rows and libpng's state beside it.
std::uint64_t pictureMemoryCost(std::int32_t width, std::int32_t height,
                                const style::Style &style = {});

// Throws std::runtime_error naming the size and the memory it needs when that is more than
// the machine has or the process may use; copies: how many such pictures are held at once.
void checkPictureMemory(std::int32_t width, std::int32_t height, int copies = 1,
                        const style::Style &style = {});

// The picture, or the same error when the memory cannot be had after all.
curlicue::BitRaster allocatePicture(std::int32_t width, std::int32_t height);

// A styled picture too large to keep whole is drawn in bands of rows, the curve drawn again for
// each: the rows a band of a width x height picture may have, so that a band takes at most a
// quarter of a gigabyte (less where the process may not have that). Throws as
// checkPictureMemory when not even a row fits.
std::int32_t rowsPerBand(const style::Style &style, std::int32_t width, std::int32_t height);

// Rows top ... top + rows - 1 of a styled picture in strips, or the same error when the memory
// cannot be had.
style::StyledRaster allocateStyledPicture(const style::Style &style, std::int32_t width,
                                          std::int32_t height, std::int32_t top, std::int32_t rows,
                                          std::int64_t segments, int strips = 1);
