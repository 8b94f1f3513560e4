// What a user is told of a run that failed, the same in both programs: an exception's own text
// (an arithmetic fault, a file that could not be written, memory that ran out naming what
// needed it, a thread that could not start), or "out of memory".
#pragma once

#include <exception>
#include <string>

// The message of the failure; rethrows what is no std::exception.
std::string failureMessage(std::exception_ptr failure);
