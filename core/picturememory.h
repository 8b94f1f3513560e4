// What a picture costs in memory, known before it is allocated: volutra-render refuses a
// picture this process cannot hold instead of being killed halfway.
#pragma once

#include "rastersurface.h"

#include <cstdint>

// The bytes a width x height render to PNG holds at its peak: the one-bit picture, and the
// encoder's row and libpng's state beside it.
std::uint64_t pictureMemoryCost(std::int32_t width, std::int32_t height);

// Throws std::runtime_error naming the size and the memory it needs when that is more than
// the machine has or the process may use; copies: how many such pictures are held at once.
void checkPictureMemory(std::int32_t width, std::int32_t height, int copies = 1);

// The picture, or the same error when the memory cannot be had after all.
curlicue::BitRaster allocatePicture(std::int32_t width, std::int32_t height);
