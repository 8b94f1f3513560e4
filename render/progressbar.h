// A progress bar on standard error, for renders that take more than a second on a terminal.
// A render goes through phases (the fit's extent pass, drawing, encoding the picture), each
// shown with its name and its own percentage, in a line that fits the terminal's width as it
// is at each update.
#pragma once

#include "core/progress.h"

#include <chrono>
#include <cstdint>
#include <string>

class ProgressBar final : public Progress {
public:
    // The bar stays hidden unless standard error is a terminal.
    ProgressBar();
    ~ProgressBar();

    // Clears the line of the bar on screen, if any: for a run that ends on an interrupt.
    static void clearShownLine();

    // The line for a phase at a percentage in a terminal of the given columns: never wider
    // than columns - 1, so that the terminal does not wrap it.
    static std::string lineFor(const char *phase, int percent, int columns);

private:
    void started() override { lastPercent_ = -1; }
    // Looks at the clock, and shows the percentage once the run has lasted a second.
    void checkpoint() override;

    bool enabled_;
    int lastPercent_ = -1;
    std::chrono::steady_clock::time_point start_;
};
