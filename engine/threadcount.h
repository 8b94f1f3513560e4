// The threads a run may take: the processors the process may run on, unless VOLUTRA_THREADS (for
// both programs) or volutra-render --threads says otherwise; with 1 a curve is drawn on the calling
// thread alone.
// Work split into independent parts (a sweep's frames) takes them all; one curve takes at most
// what pays: the angle chain's thread, the caller's, and helpers for the cosines and sines,
// beyond which the chain alone sets the pace.
#pragma once

#include <optional>
#include <string_view>

namespace curlicue {

inline constexpr int MostThreads = 256;      // what may be asked
inline constexpr int MostThreadsThatPay = 4; // for one curve
inline constexpr int MostStrokeThreads = 8;  // for a styled picture's strokes, beside its curve

// A count as VOLUTRA_THREADS and --threads write it: a whole number from 1 to MostThreads.
std::optional<int> ParseThreadCount(std::string_view text);

// The run's threads: the one set, else VOLUTRA_THREADS's, else the machine's.
int WorkThreads();
void SetWorkThreads(int threads); // 1 ... MostThreads
// One curve's: WorkThreads(), at most MostThreadsThatPay.
int CurveThreads();
// A styled drawing's: its strokes', WorkThreads() but at most MostStrokeThreads (beyond them the
// curve sets the pace); its curve's, CurveThreads() where the processors have room for both,
// else the chain's and the caller's alone, leaving the cores to the strokes, which take most of
// the time.
int StrokeThreads();
int StyledCurveThreads();

} // namespace curlicue
