// The temporary files this process has made and not yet put in place, so that a run ended by
// Ctrl+C, Ctrl+Break or a closed console can remove every one of them. Creating, publishing
// and removing one happens under one lock, so that the cleanup sees each file either still
// temporary or already in place, never half replaced.
#pragma once

#include "platform/outputtarget.h" // removeAllTemporaryFilesForGood

#include <windows.h>

#include <functional>
#include <string>

namespace output {

// Creates and lists a new file in the folder (a path ending in a separator), named after
// target: "." + target + "." + six random letters or digits. Returns its handle, open for
// writing, and sets path; or INVALID_HANDLE_VALUE, with the reason in GetLastError().
HANDLE createTemporaryFile(const std::wstring &folder, const std::wstring &target,
                           std::wstring &path);

// Runs publish (a move or a replace) with the list locked; when it returns 0 (ERROR_SUCCESS),
// path is no longer listed. Returns what publish returned.
DWORD publishTemporaryFile(const std::wstring &path, const std::function<DWORD()> &publish);

// Deletes a listed file and drops it from the list.
void removeTemporaryFile(const std::wstring &path) noexcept;

} // namespace output
