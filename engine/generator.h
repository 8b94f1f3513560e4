// The curlicue recurrence and the mapping of its segments to pixels. Every operation is a
// separate double operation in the order written (the build forbids contraction into FMA), so
// a curve is reproducible to the bit.
#pragma once

#include "engine/basics/curvepoint.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace curlicue {

// An arithmetic fault (overflow or an invalid operation) that ends a drawing where it happens.
class ArithmeticError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr const char *OverflowMessage = "Floating point overflow";
inline constexpr const char *InvalidOperationMessage = "Invalid floating point operation";

inline constexpr double TwoPi = 6.283185307179586;

// A segment in pixels of the drawing area: origin at the top-left pixel, y down. At actual size
// the coordinates are the window's 32-bit ones, wrapped round; a view's reach further, within
// +-2^50 (ViewPixelReach), and are kept whole.
struct PixelLine {
    std::int64_t X1, Y1, X2, Y2;
    friend bool operator==(const PixelLine &, const PixelLine &) = default;
};

struct CurlicueState {
    double x = 0.0;
    double y = 0.0;
    double theta = 0.0; // direction of the next step
    double phi = 0.0;   // turn after the next step
};

[[noreturn]] void throwOverflow();
[[noreturn]] void throwInvalidOperation();

// v - trunc(v / 2pi) * 2pi, each operation rounded on its own; keeps the sign of v. An infinite
// v is an invalid operation (infinity minus infinity); a NaN passes through quietly. This is the
// definition, division and all; Mod2Pi gives the same bits faster.
inline double Mod2PiByDivision(double v)
{
    if (std::isinf(v)) [[unlikely]]
        throwInvalidOperation();
    double t = v / TwoPi;
    if (std::fabs(t) < 4503599627370496.0) // 2^52: beyond it t is already integral
        t = std::trunc(t);
    const double whole = t * TwoPi;
    if (std::isinf(whole)) [[unlikely]]
        throwOverflow();
    return v - whole;
}

// 1 / TwoPi, rounded to the nearest double.
inline constexpr double InverseTwoPi = 1 / TwoPi;

// Mod2PiByDivision(v) to the bit, without the division where it cannot matter. The remainder
// depends on the quotient only through trunc(q), q = fl(v / TwoPi). Let p = fl(v * InverseTwoPi),
// x = v / TwoPi exactly and u = 2^-53. Then |q - x| <= u|x| and, InverseTwoPi being 1 / TwoPi
// within u relatively, |p - x| <= (2u + u^2)|x|; so |p - q| <= (3u + u^2)|x| < 2^-51 |p|. Where
// the whole number nearest p lies further from p than 2^-51 |p|, no whole number lies between p
// and q, and trunc(p) = trunc(q): the same product, the same difference. Elsewhere the quotient
// is divided out as defined: next to a whole number, from 2^51 on (where q may be whole already
// and is used as it is), for NaN. Below 2^-1021 the product may lose precision to underflow, but
// there p and q both truncate to zero. The distance to the nearest whole number is exact: p and
// that number are within a factor of two of each other (Sterbenz), or it is 0.
inline double Mod2Pi(double v)
{
    const double p = v * InverseTwoPi;
    const double nearest = (p + 0x1.8p52) - 0x1.8p52; // p to the nearest whole, for |p| < 2^51
    if (!(std::fabs(p) < 0x1p51 && std::fabs(p - nearest) > std::fabs(p) * 0x1p-51)) [[unlikely]]
        return Mod2PiByDivision(v); // infinities and NaN too
    return v - std::trunc(p) * TwoPi;
}

// The angles' advance after a step: the recurrence every exact result rests on, written once
// for both generators. theta turns by the old phi first, then phi grows by 2 pi S; 2 pi S
// overflowing for a finite S is an overflow.
inline void AdvanceAngles(double &theta, double &phi, double S)
{
    theta = Mod2Pi(phi + theta);
    const double turn = TwoPi * S;
    if (std::isinf(turn) && !std::isinf(S)) [[unlikely]]
        throwOverflow();
    phi = Mod2Pi(turn + phi);
}

// Produces the N segments of the curlicue for S, one per call of Next.
//
// Each step of the recurrence computes the new end point, hands the segment over, and then
// advances the angles. Next performs a step's advance at the beginning of the following call,
// so a fault in the advance (an overflowing or infinite S) surfaces only after the caller has
// drawn that step's segment, and the arithmetic runs in exactly the recurrence's order.
//
// The angle chain runs a batch of steps ahead, so that their sines and cosines are computed
// several at a time (exactmath::SinCosMany, the same values); a fault met ahead waits for the
// call at which the step-by-step recurrence meets it.
class CurlicueGenerator {
public:
    static constexpr int Batch = 64;

    CurlicueGenerator(double S, std::int32_t N) { Start(S, N); }

    void Start(double S, std::int32_t N);

    // The next segment, or false after the last one.
    bool Next(CurvePoint &start, CurvePoint &end)
    {
        if (advancePending_) {
            advancePending_ = false;
            state_.x = next_.x;
            state_.y = next_.y;
            if (++at_ == filled_)
                refill();
            if (at_ == faultAt_) [[unlikely]]
                throw ArithmeticError(fault_);
            state_.theta = theta_[at_];
            state_.phi = phi_[at_];
        }
        if (remaining_ == 0)
            return false;
        --remaining_;
        if (std::isnan(state_.theta)) [[unlikely]]
            throwInvalidOperation(); // cosine of a NaN
        next_.x = cosine_[at_] + state_.x;
        next_.y = sine_[at_] + state_.y;
        start = CurvePoint{state_.x, state_.y};
        end = next_;
        advancePending_ = true;
        return true;
    }

    const CurlicueState &state() const { return state_; }

private:
    // The next batch of angles, their sines and cosines, from the last one's.
    void refill();
    void fill(int from);

    CurlicueState state_;
    CurvePoint next_{0.0, 0.0};
    double S_ = 0.0;
    std::int32_t remaining_ = 0;
    bool advancePending_ = false;
    // The batch: angles at_ ... filled_ - 1 are the steps' to come; anglesLeft_ more of them
    // are still to be computed (up to the advance after the last step). An advance that
    // faulted is entry faultAt_, and fault_ its message.
    double theta_[Batch], phi_[Batch], sine_[Batch], cosine_[Batch];
    int at_ = 0, filled_ = 0, faultAt_ = -1;
    std::int64_t anglesLeft_ = 0;
    const char *fault_ = nullptr;
};

// A pixel coordinate from a real one: rounded half to even to 64 bits, then the low 32 bits
// taken as a signed value. |v| stays below about 4.7e18 for every curve, so the 64-bit
// conversion is always defined.
inline std::int32_t PixelCoordinate(double v)
{
    const long long wide = std::llrint(v);
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<unsigned long long>(wide)));
}

// One model point in pixels: X = round(L * x + X0), Y = round(Y0 - L * y), each operation in
// double precision in that order.
inline void ToPixel(CurvePoint p, std::int32_t L, std::int32_t X0, std::int32_t Y0, std::int32_t &X,
                    std::int32_t &Y)
{
    const double l = L;
    X = PixelCoordinate(l * p.x + double(X0));
    Y = PixelCoordinate(double(Y0) - l * p.y);
}

inline PixelLine ToPixels(CurvePoint start, CurvePoint end, std::int32_t L, std::int32_t X0,
                          std::int32_t Y0)
{
    std::int32_t x1, y1, x2, y2;
    ToPixel(start, L, X0, Y0, x1, y1);
    ToPixel(end, L, X0, Y0, x2, y2);
    return {x1, y1, x2, y2};
}

} // namespace curlicue
