// The temporary files this process has made and not yet renamed into place, so that an
// interrupted run can remove every one of them. Creating, renaming and removing one happens
// under one lock, so that an interrupt sees each file either still temporary or already in
// place, never half renamed.
#pragma once

#include <string>

namespace output {

// Creates a file from the mkostemp pattern (its XXXXXX replaced) and lists it; returns the
// descriptor, or -1 with errno set.
int createTemporaryFile(std::string &pattern);

// Renames a listed file to target and drops it from the list; returns 0 or the error number.
int renameTemporaryFile(const std::string &temporary, const std::string &target);

// Removes a listed file and drops it from the list.
void removeTemporaryFile(const std::string &temporary) noexcept;

// Removes every listed file and keeps the list locked for good, so that no file is renamed into
// place afterwards: for a process about to end on an interrupt.
void removeAllTemporaryFilesForGood() noexcept;

} // namespace output
