// Animated GIF of two-colour frames over giflib, streamed to a sink, looping forever.
#pragma once

#include "pngencoder.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

struct GifFileType;

namespace picture {

class AnimatedGif {
public:
    // The largest width or height a GIF can describe.
    static constexpr std::int32_t MaximumSide = 65535;

    // Colours 0x00RRGGBB; delay: each frame's time on screen in hundredths of a second.
    AnimatedGif(std::int32_t width, std::int32_t height, std::uint32_t first, std::uint32_t second,
                int delay, ByteSink sink);
    ~AnimatedGif();
    AnimatedGif(const AnimatedGif &) = delete;
    AnimatedGif &operator=(const AnimatedGif &) = delete;

    // rows(y): the frame's packed bits, 1 for the second colour, as for WriteTwoColourPng.
    void addFrame(const BitRows &rows);
    // Writes the trailer. Throws what the sink threw, or std::runtime_error.
    void finish();

private:
    static int write(GifFileType *gif, const unsigned char *bytes, int size);
    void check(int result);

    std::int32_t width_;
    std::int32_t height_;
    int delay_;
    ByteSink sink_;
    std::exception_ptr sinkError_;
    GifFileType *gif_ = nullptr;
    std::vector<unsigned char> line_;
};

} // namespace picture
