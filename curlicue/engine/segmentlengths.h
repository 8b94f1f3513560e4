// Segment lengths bit for bit as std::hypot gives them, many at a time.
#pragma once

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace curlicue {

#if defined(__SSE2__)
// Two lengths at once by the C library's own hypot algorithm (glibc 2.35 and later, built
// without fused multiply-add): the square root of the sum of squares, corrected by one Newton
// step. Its case splits, over the larger side and over the form of the correction, become
// masks: on a curve they are coin tosses that cost the library a mispredicted branch each.
// Lanes outside its common case (huge, tiny or lopsided sides, NaN) are left to the library.
// Tests compare the two bit for bit.
inline bool TwoLengths(__m128d dx, __m128d dy, double *lengths)
{
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d two = _mm_set1_pd(2.0);
    const __m128d fx = _mm_andnot_pd(sign, dx);
    const __m128d fy = _mm_andnot_pd(sign, dy);
    const __m128d swap = _mm_cmplt_pd(fx, fy);
    const __m128d ax = _mm_or_pd(_mm_and_pd(swap, fy), _mm_andnot_pd(swap, fx));
    const __m128d ay = _mm_or_pd(_mm_and_pd(swap, fx), _mm_andnot_pd(swap, fy));
    const __m128d common = _mm_and_pd(
        _mm_and_pd(_mm_cmple_pd(ax, _mm_set1_pd(0x1p511)), _mm_cmpge_pd(ay, _mm_set1_pd(0x1p-459))),
        _mm_cmpgt_pd(ay, _mm_mul_pd(ax, _mm_set1_pd(0x1p-54))));
    const __m128d h = _mm_sqrt_pd(_mm_add_pd(_mm_mul_pd(ax, ax), _mm_mul_pd(ay, ay)));
    // h <= 2 ay: delta = h - ay, t1 = ax (2 delta - ax), t2 = (delta - 2 (ax - ay)) delta;
    // else: delta = h - ax, t1 = 2 delta (ax - 2 ay), t2 = (4 delta - ay) ay + delta delta.
    const __m128d nearY = _mm_sub_pd(h, ay);
    const __m128d t1y = _mm_mul_pd(ax, _mm_sub_pd(_mm_mul_pd(two, nearY), ax));
    const __m128d t2y = _mm_mul_pd(_mm_sub_pd(nearY, _mm_mul_pd(two, _mm_sub_pd(ax, ay))), nearY);
    const __m128d nearX = _mm_sub_pd(h, ax);
    const __m128d t1x = _mm_mul_pd(_mm_mul_pd(two, nearX), _mm_sub_pd(ax, _mm_mul_pd(two, ay)));
    const __m128d t2x =
        _mm_add_pd(_mm_mul_pd(_mm_sub_pd(_mm_mul_pd(_mm_set1_pd(4.0), nearX), ay), ay),
                   _mm_mul_pd(nearX, nearX));
    const __m128d yForm = _mm_cmple_pd(h, _mm_mul_pd(two, ay));
    const __m128d t1 = _mm_or_pd(_mm_and_pd(yForm, t1y), _mm_andnot_pd(yForm, t1x));
    const __m128d t2 = _mm_or_pd(_mm_and_pd(yForm, t2y), _mm_andnot_pd(yForm, t2x));
    _mm_storeu_pd(lengths, _mm_sub_pd(h, _mm_div_pd(_mm_add_pd(t1, t2), _mm_mul_pd(two, h))));
    return _mm_movemask_pd(common) == 3;
}

#endif

// lengths[i] = std::hypot(dx[i], dy[i]) for i < count.
inline void SegmentLengths(const double *dx, const double *dy, int count, double *lengths)
{
    int i = 0;
#if defined(__SSE2__)
    for (; i + 2 <= count; i += 2)
        if (!TwoLengths(_mm_loadu_pd(dx + i), _mm_loadu_pd(dy + i), lengths + i)) [[unlikely]] {
            lengths[i] = std::hypot(dx[i], dy[i]);
            lengths[i + 1] = std::hypot(dx[i + 1], dy[i + 1]);
        }
#endif
    for (; i < count; ++i)
        lengths[i] = std::hypot(dx[i], dy[i]);
}

} // namespace curlicue
