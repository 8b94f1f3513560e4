// What a name found in a folder is, and where it leads: the facts about an existing target that
// decide how an output file is written to it.
#pragma once

#include "platform/posix/folder.h"

#include <sys/stat.h>

#include <memory>
#include <string>

namespace output {

// A file as the system knows it, whatever its names.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

FileIdentity identityOf(const struct stat &status);

// Whether the file is the one standard output is open on.
bool isStandardOutput(const struct stat &status);

// Follows the symbolic links that folder/name leads through, one hop at a time, to the last
// name they reach: on return, folder and name are where that name is (which may not exist).
// Returns 0 or the error number: ELOOP past 40 links, as the system's own lookup.
int followLinks(std::shared_ptr<const Folder> &folder, std::string &name);

// Whether the open file belongs to a file system of the kernel's own (/proc, /sys and the like),
// whose files are controls, not data: such a file is never written in place of a picture.
bool onKernelInterface(int fd);

// Whether the open file is the root of a mount (a file bind-mounted over another), which no
// rename can replace.
bool isMountRoot(int fd);

// Whether a sticky folder keeps this process from renaming over a file in it: only the file's
// or the folder's owner may.
bool stickyFolderForbidsRename(const struct stat &folder, const struct stat &file);

} // namespace output
