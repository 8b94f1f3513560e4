/*
 * Feeds giflib a looping animation frame by frame and passes the encoded bytes to the caller's
 * sink. Construction already writes the screen description, the shared palette and the loop
 * extension; addFrame or addIndexedFrame then adds full-size frames, and finish closes the stream.
 * The sink runs inside giflib's calls, so an exception it throws waits in sinkError_ until check
 * or finish raises it. One row buffer, line_, serves all frames.
 */
#include "core/picture/gifencoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>

namespace picture {

AnimatedGif::AnimatedGif(std::int32_t width, std::int32_t height, std::uint32_t first,
                         std::uint32_t second, int framesPerSecond, ByteSink sink)
    : width_(width), height_(height), framesPerSecond_(framesPerSecond), sink_(std::move(sink)),
      line_(std::size_t(width))
{
    // Index 0 is the first colour and 1 the second, the values addFrame unpacks from the bits.
    start({first, second});
}

AnimatedGif::AnimatedGif(std::int32_t width, std::int32_t height,
                         const std::vector<std::uint32_t> &palette,
                         std::optional<int> transparentIndex, int framesPerSecond, ByteSink sink)
    : width_(width), height_(height), framesPerSecond_(framesPerSecond),
      transparent_(transparentIndex), sink_(std::move(sink)), line_(std::size_t(width))
{
    start(palette);
}

void AnimatedGif::start(const std::vector<std::uint32_t> &palette)
{
    int error = 0;
    // giflib keeps this pointer for write(), so the object must stay at its address while gif_ is
    // open.
    gif_ = EGifOpen(this, &AnimatedGif::write, &error);
    if (!gif_)
        throw std::runtime_error(std::string("Unable to start the animation: ")
                                 + GifErrorString(error));
    try {
        describe(palette);
    } catch (...) {
        // No destructor follows a constructor that throws.
        EGifCloseFile(gif_, nullptr);
        gif_ = nullptr;
        throw;
    }
}

void AnimatedGif::describe(const std::vector<std::uint32_t> &palette)
{
    // A colour map's size is a power of two: the palette is padded with black.
    int bits = 1;
    // Five colours give 3 bits and a map of 8, the last three black. Starting at 1 bit gives even
    // a single colour a map of 2.
    while ((std::size_t(1) << bits) < palette.size())
        ++bits;
    std::vector<GifColorType> colours(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {GifByteType(palette[i] >> 16), GifByteType(palette[i] >> 8),
                      GifByteType(palette[i])};
    ColorMapObject *map = GifMakeMapObject(int(colours.size()), colours.data());
    if (!map)
        throw std::bad_alloc();
    EGifSetGifVersion(gif_, true); // extensions need GIF89a
    const int described = EGifPutScreenDesc(gif_, width_, height_, bits, 0, map);
    // Freed before the check, so that a throw does not leak the map.
    GifFreeMapObject(map);
    check(described);
    // Loop for ever: the Netscape application extension with a loop count of 0.
    static const GifByteType netscape[] = "NETSCAPE2.0";
    static const GifByteType forever[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    // The 11 bytes leave out the string's terminating zero. In the block after it, the 1 marks the
    // loop entry and the count follows in two bytes.
    check(EGifPutExtensionBlock(gif_, 11, netscape));
    check(EGifPutExtensionBlock(gif_, 3, forever));
    check(EGifPutExtensionTrailer(gif_));
}

AnimatedGif::~AnimatedGif()
{
    // Null once finish() has run. Otherwise closing still writes a trailer through the sink, so
    // what the sink refers to must be alive here; write() catches whatever it throws.
    if (gif_)
        EGifCloseFile(gif_, nullptr);
}

int AnimatedGif::write(GifFileType *gif, const unsigned char *bytes, int size)
{
    auto *self = static_cast<AnimatedGif *>(gif->UserData);
    try {
        self->sink_(std::string_view(reinterpret_cast<const char *>(bytes), std::size_t(size)));
        return size;
    } catch (...) {
        // No exception may cross giflib's C code: it is raised again once giflib returns.
        self->sinkError_ = std::current_exception();
        // Fewer bytes than asked for tells giflib that the write failed.
        return 0;
    }
}

void AnimatedGif::check(int result)
{
    // Looked at before the result, so the sink's own exception wins over giflib's general message
    // and is raised even where giflib reported success. It is not cleared: later checks throw it
    // again.
    if (sinkError_)
        std::rethrow_exception(sinkError_);
    if (result == GIF_ERROR)
        throw std::runtime_error(std::string("Unable to write the animation: ")
                                 + GifErrorString(gif_ ? gif_->Error : 0));
}

int AnimatedGif::FrameDelay(std::int64_t frame, int framesPerSecond)
{
    // Frame k starts at 100 k / fps hundredths, rounded half up.
    const auto start = [framesPerSecond](std::int64_t k) {
        // At 30 frames a second, k = 0, 1, 2, 3 start at 0, 3, 7 and 10, so the first delays are
        // 3, 4 and 3. Taking differences of rounded starts keeps rounding errors from adding up.
        return (200 * k + framesPerSecond) / (2 * std::int64_t(framesPerSecond));
    };
    return int(start(frame + 1) - start(frame));
}

void AnimatedGif::frameHeader()
{
    GraphicsControlBlock control{};
    // Where a frame is transparent the one before must not show through.
    control.DisposalMode = transparent_ ? DISPOSE_BACKGROUND : DISPOSAL_UNSPECIFIED;
    // The count moves on here, once a frame, so each frame must pass through this method exactly
    // once.
    control.DelayTime = FrameDelay(frames_++, framesPerSecond_);
    control.TransparentColor = transparent_ ? *transparent_ : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension));
    // Every frame covers the whole screen and, with no colour map of its own, uses the shared one.
    check(EGifPutImageDesc(gif_, 0, 0, width_, height_, false, nullptr));
}

void AnimatedGif::addIndexedFrame(const ByteRows &rows)
{
    frameHeader();
    for (std::int32_t y = 0; y < height_; ++y) {
        const unsigned char *indices = rows(y);
        // EGifPutLine wants a line it may change, while rows gives constant bytes: hence the copy.
        std::copy(indices, indices + width_, line_.begin());
        check(EGifPutLine(gif_, line_.data(), width_));
    }
}

void AnimatedGif::addFrame(const BitRows &rows)
{
    frameHeader();
    for (std::int32_t y = 0; y < height_; ++y) {
        const unsigned char *bits = rows(y);
        // Pixel 10 is in byte 1, shifted right by 5: the leftmost pixel is the highest bit.
        for (std::int32_t x = 0; x < width_; ++x)
            line_[std::size_t(x)] = (bits[x / 8] >> (7 - x % 8)) & 1;
        check(EGifPutLine(gif_, line_.data(), width_));
    }
}

void AnimatedGif::finish()
{
    int error = 0;
    const int closed = EGifCloseFile(gif_, &error);
    // Cleared before anything below can throw, so that the destructor does not close the file
    // again. The reason for a failure comes from error, as gif_ can no longer be asked.
    gif_ = nullptr;
    if (sinkError_)
        std::rethrow_exception(sinkError_);
    if (closed == GIF_ERROR)
        throw std::runtime_error(std::string("Unable to write the animation: ")
                                 + GifErrorString(error));
}

} // namespace picture
