// Text from outside (a file name, an argument) shown on a terminal: control characters escaped,
// so that a name cannot move the cursor, clear the screen or hide part of a message.
#pragma once

#include <string>
#include <string_view>

// Control characters as \n, \t, \r, \e and \xHH, and backslash as \\; other bytes as they are.
std::string printable(std::string_view text);
