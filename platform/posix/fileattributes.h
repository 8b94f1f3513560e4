// What a replaced file keeps: its owner, group and permissions, its POSIX ACL and its user.*
// extended attributes, copied onto the file that replaces it, as cp -a copies them.
#pragma once

#include <sys/stat.h>

namespace output {

// Copies the access ACL and the user.* attributes of the open file from onto to (and removes an
// access ACL that to inherited from its folder where from has none). Returns 0 or the error
// number of the first copy that failed.
int copyExtendedAttributes(int from, int to);

// Gives to the owner, group and mode of a file with the given status: the owner and group where
// this process may, and where it cannot, never a set-user-ID or set-group-ID bit, which would
// hand the new content another user's or group's rights. Returns 0 or the error number.
int copyOwnerAndMode(const struct stat &from, int to);

} // namespace output
