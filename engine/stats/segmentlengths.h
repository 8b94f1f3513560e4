// Segment lengths bit for bit as exactmath::Hypot gives them, many at a time.
#pragma once

#include "engine/exactmath/exactmath.h"

#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace curlicue {

#if defined(__SSE2__)
// Two lanes, and four where the processor has AVX2, with their square root and whether a mask
// of them is true in every lane, each in one instruction.
using TwoLanes = double __attribute__((vector_size(16)));
using TwoMask = decltype(TwoLanes{} < TwoLanes{});
inline void SquareRoot(const TwoLanes &v, TwoLanes &root)
{
    root = TwoLanes(_mm_sqrt_pd(__m128d(v)));
}
inline bool AllLanes(const TwoMask &mask)
{
    return _mm_movemask_pd(__m128d(mask)) == 3;
}
#if defined(__GNUC__) && defined(__x86_64__)
#define VOLUTRA_FOUR_LENGTHS 1
using FourLanes = double __attribute__((vector_size(32)));
using FourMask = decltype(FourLanes{} < FourLanes{});
[[gnu::target("avx2")]] inline void SquareRoot(const FourLanes &v, FourLanes &root)
{
    root = FourLanes(_mm256_sqrt_pd(__m256d(v)));
}
[[gnu::target("avx2")]] inline bool AllLanes(const FourMask &mask)
{
    return _mm256_movemask_pd(__m256d(mask)) == 15;
}
#endif

// Lengths a vector of lanes at a time by Hypot's fast path (exactmath/hypot.cpp): the squares
// and their sum as exact double-doubles, the square root corrected by one Newton step, and the
// rounding test, each a lane mask. False if a lane lies outside the range taken here (huge or
// tiny sides, NaN) or its rounding is not certain: those are left to Hypot itself. Tests compare
// them bit for bit.
// Lanes go by reference: four of them in a register would need AVX2's calling convention in
// functions built without it.
template <typename Lanes>
[[gnu::always_inline]] inline bool LaneLengths(const Lanes &dx, const Lanes &dy, double *lengths)
{
    using Mask = decltype(dx < dy);         // lanes of 64-bit integers, all ones where true
    const Mask magnitude = ~Mask(-Lanes{}); // all but the sign bit
    const Lanes fx = Lanes(Mask(dx) & magnitude);
    const Lanes fy = Lanes(Mask(dy) & magnitude);
    const Mask swap = fx < fy;
    const Lanes ax = swap ? fy : fx;
    const Lanes ay = swap ? fx : fy;
    const Mask inRange = (ax <= 0x1p300) & (ax >= 0x1p-300); // nor NaN
    const auto split = [](const Lanes &a, Lanes &hi, Lanes &lo) {
        const Lanes t = 134217729.0 * a;
        hi = t - (t - a);
        lo = a - hi;
    };
    Lanes axh, axl, ayh, ayl;
    split(ax, axh, axl);
    split(ay, ayh, ayl);
    const Lanes xx = ax * ax, yy = ay * ay;
    const Lanes xxl = ((axh * axh - xx) + axh * axl + axl * axh) + axl * axl;
    const Lanes yyl = ((ayh * ayh - yy) + ayh * ayl + ayl * ayh) + ayl * ayl;
    const Lanes sum = xx + yy;
    const Lanes bb = sum - xx;
    const Lanes sumLo = ((xx - (sum - bb)) + (yy - bb)) + (xxl + yyl);
    const Lanes square = sum + sumLo;
    const Lanes squareLo = sumLo - (square - sum);
    Lanes s;
    SquareRoot(square, s);
    Lanes sh, sl;
    split(s, sh, sl);
    const Lanes ss = s * s;
    const Lanes ssl = ((sh * sh - ss) + sh * sl + sl * sh) + sl * sl;
    const Lanes correction = (((square - ss) - ssl) + squareLo) / (2.0 * s);
    const Lanes hi = s + correction;
    const Lanes lo = correction - (hi - s);
    const Mask bits = Mask(hi);
    const Lanes up = 0.5 * (Lanes(bits + 1) - hi);
    const Lanes down = 0.5 * (hi - Lanes(bits - 1));
    const Lanes err = 0x1p-98 * hi;
    constexpr double Margin = 1 + 0x1p-50;
    const Mask certain = inRange & ((lo + err) * Margin < up) & ((err - lo) * Margin < down);
    __builtin_memcpy(lengths, &hi, sizeof hi);
    return AllLanes(certain);
}

#if defined(VOLUTRA_FOUR_LENGTHS)
// Whether LaneLengths may take four lanes, in callers built for AVX2.
inline bool HasFourLengths()
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#endif
#endif

// lengths[i] = exactmath::Hypot(dx[i], dy[i]) for i < count.
inline void SegmentLengths(const double *dx, const double *dy, int count, double *lengths)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 2 <= count; i += 2)
        if (!LaneLengths(TwoLanes(_mm_loadu_pd(dx + i)), TwoLanes(_mm_loadu_pd(dy + i)),
                         lengths + i)) [[unlikely]] {
            lengths[i] = exactmath::Hypot(dx[i], dy[i]);
            lengths[i + 1] = exactmath::Hypot(dx[i + 1], dy[i + 1]);
        }
#endif
    for (; i < count; ++i)
        lengths[i] = exactmath::Hypot(dx[i], dy[i]);
}

} // namespace curlicue
