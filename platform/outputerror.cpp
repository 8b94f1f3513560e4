/*
 * Builds the message from name and reason, an empty name meaning standard output, and keeps both
 * with the error number for callers.
 */
#include "platform/outputtarget.h"

namespace output {

OutputError::OutputError(const std::string &fileName, const std::string &reason, int error)
    : std::runtime_error((fileName.empty() ? std::string("Unable to write standard output")
                                           : "Unable to write file \"" + fileName + "\"")
                         + ": " + reason),
      fileName_(fileName), reason_(reason), error_(error)
{
}

} // namespace output
