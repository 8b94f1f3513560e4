// Start-up: the windows in their fixed order, and the program's whole run.
#pragma once

#include "engine/numbertext.h"
#include "help/helptext.h"

#include <QString>

#include <memory>

class TfCurlicue;
class TfHelp;

struct VolutraWindows {
    std::unique_ptr<TfCurlicue> fCurlicue;
    std::unique_ptr<TfHelp> fHelp;
    VolutraWindows();
    VolutraWindows(VolutraWindows &&) noexcept;
    VolutraWindows &operator=(VolutraWindows &&) noexcept;
    ~VolutraWindows();
};

// Creates the main window and then the hidden help window with the help text of helpFile, each
// scaled and finished by its FormCreate; an error from FormCreate is reported and start-up goes
// on.
VolutraWindows createWindows(const curlicue::NumberFormat &format,
                             const QString &helpFile = findHelpFile());

// The entry point's work; returns the exit code.
int runVolutra(int argc, char **argv);
