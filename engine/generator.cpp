#include "engine/generator.h"

#include "engine/exactmath/exactmath.h"

#include <cstring>

namespace curlicue {

void throwOverflow()
{
    throw ArithmeticError(OverflowMessage);
}

void throwInvalidOperation()
{
    throw ArithmeticError(InvalidOperationMessage);
}

void CurlicueGenerator::Start(double S, std::int32_t N)
{
    state_ = CurlicueState{};
    S_ = S;
    remaining_ = N > 0 ? N : 0;
    advancePending_ = false;
    // The first step's angles are the start's; its sine and cosine follow with the batch's.
    theta_[0] = 0;
    phi_[0] = 0;
    at_ = 0;
    filled_ = 1;
    faultAt_ = -1;
    anglesLeft_ = remaining_; // the advances after each step, the last one's included
    fill(1);
}

void CurlicueGenerator::refill()
{
    theta_[0] = theta_[filled_ - 1];
    phi_[0] = phi_[filled_ - 1];
    at_ = 0;
    faultAt_ = -1;
    fill(0);
}

// Entries from on, each advanced from the angles before it (from = 0: from those left in entry 0,
// which it replaces); then the sines and cosines of the whole batch.
void CurlicueGenerator::fill(int from)
{
    double theta = theta_[0], phi = phi_[0];
    int i = from, done = 0;
    for (; i < Batch && anglesLeft_ > 0; ++i) {
        // The sines and cosines of the angles found so far, four at a time, beside the chain,
        // whose latency leaves the core idle otherwise.
        if (i - done >= 8) {
            exactmath::SinCosMany(theta_ + done, sine_ + done, cosine_ + done, 4);
            done += 4;
        }
        --anglesLeft_;
        try {
            AdvanceAngles(theta, phi, S_);
        } catch (const ArithmeticError &error) {
            faultAt_ = i;
            fault_ = std::strcmp(error.what(), OverflowMessage) == 0 ? OverflowMessage
                                                                     : InvalidOperationMessage;
            anglesLeft_ = 0;
            ++i;
            break;
        }
        theta_[i] = theta;
        phi_[i] = phi;
    }
    filled_ = i;
    const int end = faultAt_ >= 0 ? faultAt_ : filled_;
    if (end > done)
        exactmath::SinCosMany(theta_ + done, sine_ + done, cosine_ + done, end - done);
}

} // namespace curlicue
