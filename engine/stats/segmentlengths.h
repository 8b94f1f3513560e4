// Segment lengths bit for bit as std::hypot gives them, many at a time.
#pragma once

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

// Lengths a vector of lanes at a time by the C library's own hypot algorithm (glibc 2.35 and
// later, built without fused multiply-add): the square root of the sum of squares, corrected
// by one Newton step. Its case splits, over the larger side and over the form of the
// correction, become lane masks: on a curve they are coin tosses that cost the library a
// mispredicted branch each. False if a lane lies outside the cases taken here (huge or tiny
// sides, NaN): those are left to the library. Tests compare them bit for bit.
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
    const Mask notHuge = ax <= 0x1p511; // nor NaN
    const Mask notTiny = ay >= 0x1p-459;
    // Where one side is below an ulp of the other, the library adds them: a step along an
    // axis, as curves of rational S take, has a side of zero.
    const Mask lopsided = notHuge & (notTiny | (ay == 0.0)) & (ay <= ax * 0x1p-54);
    const Mask common = (notHuge & notTiny & (ay > ax * 0x1p-54)) | lopsided;
    Lanes h;
    SquareRoot(ax * ax + ay * ay, h);
    // h <= 2 ay: delta = h - ay, t1 = ax (2 delta - ax), t2 = (delta - 2 (ax - ay)) delta;
    // else: delta = h - ax, t1 = 2 delta (ax - 2 ay), t2 = (4 delta - ay) ay + delta delta.
    const Lanes nearY = h - ay;
    const Lanes t1y = ax * (2.0 * nearY - ax);
    const Lanes t2y = (nearY - 2.0 * (ax - ay)) * nearY;
    const Lanes nearX = h - ax;
    const Lanes t1x = 2.0 * nearX * (ax - 2.0 * ay);
    const Lanes t2x = (4.0 * nearX - ay) * ay + nearX * nearX;
    const Mask yForm = h <= 2.0 * ay;
    const Lanes corrected = h - ((yForm ? t1y : t1x) + (yForm ? t2y : t2x)) / (2.0 * h);
    const Lanes result = lopsided ? ax + ay : corrected;
    __builtin_memcpy(lengths, &result, sizeof result);
    return AllLanes(common);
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

// lengths[i] = std::hypot(dx[i], dy[i]) for i < count.
inline void SegmentLengths(const double *dx, const double *dy, int count, double *lengths)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 2 <= count; i += 2)
        if (!LaneLengths(TwoLanes(_mm_loadu_pd(dx + i)), TwoLanes(_mm_loadu_pd(dy + i)),
                         lengths + i)) [[unlikely]] {
            lengths[i] = std::hypot(dx[i], dy[i]);
            lengths[i + 1] = std::hypot(dx[i + 1], dy[i + 1]);
        }
#endif
    for (; i < count; ++i)
        lengths[i] = std::hypot(dx[i], dy[i]);
}

} // namespace curlicue
