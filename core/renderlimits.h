// What a picture or an animation may be, and what it is when nothing says otherwise: the same
// for the command line, curve files, the window's Save Picture and its Animate S window.
#pragma once

#include "core/picture/gifencoder.h"

#include <cstdint>
#include <string>

// The largest picture side, in pixels, that a render takes: from --size and from a curve file.
inline constexpr std::int32_t LargestSide = 100000;
// The renderer's picture when no size is given: the window's drawing area at its design size.
inline constexpr std::int32_t DefaultWidth = 900;
inline constexpr std::int32_t DefaultHeight = 600;

// An animation's frames a second: a GIF times its frames in hundredths of a second.
inline constexpr int MinimumFps = 1;
inline constexpr int MaximumFps = picture::AnimatedGif::MaximumFramesPerSecond;
inline constexpr int DefaultFps = 25;
// An animation's frames: a sweep has at least its first S and its last; the window's takes at
// most LargestAnimation.
inline constexpr int FewestFrames = 2;
inline constexpr int LargestAnimation = 100000;

// The Animate S window's settings, as curve files keep them: S from and to (texts with a
// point), the frames, the rate and how it plays. The defaults are a slow unfurling of e's
// curve.
struct CurveAnimation {
    std::string from = "2.7", to = "2.72";
    int frames = 100;
    int fps = DefaultFps;
    bool loop = true;
    bool backAndForth = false;
};
