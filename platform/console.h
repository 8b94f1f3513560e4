// The terminal (console) standard error shows on, for a progress line.
#pragma once

#include <string_view>

namespace platform {

bool standardErrorIsTerminal();

// The width of standard error's terminal in characters, at this moment; 0 when unknown.
int terminalColumns();

// Writes the text to standard error unbuffered, as far as it goes: nothing to report if not.
void writeStandardError(std::string_view text);

} // namespace platform
