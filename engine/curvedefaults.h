// The texts the form starts with, which a render or a curve file takes where none is given.
#pragma once

namespace curlicue {

inline constexpr const char *DefaultPointsText = "10000";
inline constexpr const char *DefaultLengthText = "1";

} // namespace curlicue
