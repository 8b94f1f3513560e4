// The temporary files this process has made and not yet renamed into place, so that a run that
// ends on a signal can remove every one of them. Creating, publishing and removing one happens
// under one lock, so that the cleanup sees each file either still temporary or already in
// place, never half renamed or half copied.
#pragma once

#include "platform/outputtarget.h" // removeAllTemporaryFilesForGood
#include "platform/posix/folder.h"

#include <sys/types.h>

#include <functional>
#include <string>

namespace output {

// Creates and lists a new hidden file in the folder, named after target: "." + target + "." +
// six random letters or digits, target shortened where the whole would not fit the folder's
// longest name. mode as for open(2): the umask or the folder's default ACL apply. Returns the
// descriptor and sets name, or returns -1 with errno set.
int createTemporaryFile(const Folder &folder, const std::string &target, mode_t mode,
                        std::string &name);

// Runs publish (a rename, or a copy into a file written in place) with the list locked; when it
// returns 0, the file of that name in the folder (if any) is no longer listed. Returns what
// publish returned.
int publishTemporaryFile(const Folder *folder, const std::string &name,
                         const std::function<int()> &publish);

// Removes a listed file and drops it from the list.
void removeTemporaryFile(const Folder &folder, const std::string &name) noexcept;

} // namespace output
