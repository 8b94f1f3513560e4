// Fine-tuning S by its text: one unit of the last digit shown, up or down, worked out on the
// digits themselves, so that 0.29 becomes 0.30 and never 0.30000000000000004.
#pragma once

#include "engine/numbertext.h"

#include <optional>
#include <string>
#include <string_view>

namespace curlicue {

// The text with its number moved by one unit of its last mantissa digit (direction +1 or -1),
// keeping as many fraction digits and the exponent as written; blanks around it go. Nothing for
// a text that is no plain decimal number (an empty one, Inf, NaN).
std::optional<std::string> StepLastDigit(std::string_view text, int direction,
                                         const NumberFormat &format);

} // namespace curlicue
