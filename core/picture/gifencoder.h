// Animated GIF of two-colour frames over giflib, streamed to a sink, looping forever.
#pragma once

#include "core/picture/pngencoder.h"

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

struct GifFileType;

namespace picture {

class AnimatedGif {
public:
    // The largest width or height a GIF can describe.
    static constexpr std::int32_t MaximumSide = 65535;
    // A frame lasts at least a hundredth of a second.
    static constexpr int MaximumFramesPerSecond = 100;

    // Colours 0x00RRGGBB; framesPerSecond from 1 to MaximumFramesPerSecond. A frame's time on
    // screen is a whole number of hundredths of a second: where 100 / framesPerSecond is not whole,
    // the times alternate so that the frames keep the rate on average (3, 4, 3, 3, 4, 3 … for 30).
    AnimatedGif(std::int32_t width, std::int32_t height, std::uint32_t first, std::uint32_t second,
                int framesPerSecond, ByteSink sink);
    // Frames of 8-bit indices into a palette of up to 256 colours (0x00RRGGBB); the transparent
    // index, if any, shows what is behind the animation, each frame clearing the one before.
    AnimatedGif(std::int32_t width, std::int32_t height, const std::vector<std::uint32_t> &palette,
                std::optional<int> transparentIndex, int framesPerSecond, ByteSink sink);

    // Frame k's time on screen, in hundredths of a second: the time from its start to the next
    // frame's, each start rounded to the nearest hundredth.
    static int FrameDelay(std::int64_t frame, int framesPerSecond);
    ~AnimatedGif();
    AnimatedGif(const AnimatedGif &) = delete;
    AnimatedGif &operator=(const AnimatedGif &) = delete;

    // rows(y): the frame's packed bits, 1 for the second colour, as for WriteTwoColourPng.
    void addFrame(const BitRows &rows);
    // rows(y): the frame's indices, a byte a pixel.
    void addIndexedFrame(const ByteRows &rows);
    // Writes the trailer. Throws what the sink threw, or std::runtime_error.
    void finish();

private:
    static int write(GifFileType *gif, const unsigned char *bytes, int size);
    void check(int result);
    void start(const std::vector<std::uint32_t> &palette);
    void describe(const std::vector<std::uint32_t> &palette);
    void frameHeader();

    std::int32_t width_;
    std::int32_t height_;
    int framesPerSecond_;
    std::optional<int> transparent_;
    std::int64_t frames_ = 0;
    ByteSink sink_;
    std::exception_ptr sinkError_;
    GifFileType *gif_ = nullptr;
    std::vector<unsigned char> line_;
};

} // namespace picture
