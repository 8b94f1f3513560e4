// A progress bar on standard error, for renders that take more than a second on a terminal.
// A render goes through phases (the fit's extent pass, drawing, encoding the picture), each
// shown with its name and its own percentage, in a line that fits the terminal's width as it
// is at each update.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

class ProgressBar {
public:
    // The bar stays hidden unless standard error is a terminal.
    ProgressBar();
    ~ProgressBar();

    // Starts a phase of total units; the clock is read every unitsPerCheck units.
    void phase(const char *name, std::int64_t total, int unitsPerCheck);

    // Called once per unit; looks at the clock only now and then.
    void step()
    {
        if (--untilCheck_ == 0)
            check();
    }

    // Clears the line of the bar on screen, if any: for a run that ends on an interrupt.
    static void clearShownLine();

    // The line for a phase at a percentage in a terminal of the given columns: never wider
    // than columns - 1, so that the terminal does not wrap it.
    static std::string lineFor(const char *phase, int percent, int columns);

private:
    void check();

    const char *name_ = "";
    std::int64_t total_ = 0;
    std::int64_t done_ = 0;
    int unitsPerCheck_ = 1;
    int untilCheck_ = 1;
    bool enabled_;
    int lastPercent_ = -1;
    std::chrono::steady_clock::time_point start_;
};
