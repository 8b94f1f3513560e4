// Standard input, output and error, each open from the start: a program started with one of
// them closed (by cron, a daemon, `>&-`) would otherwise hand its number to the next file it
// opens, and its messages, or its output, would go into that file. On Windows they are also
// made binary, so that a picture's bytes and a table's line ends go out as written.
#pragma once

namespace output {

// Opens the null device on each of the three that is closed. Called first thing, before any
// other file is opened and before any thread starts.
void openClosedStandardDescriptors();

} // namespace output
