#include "platform/session.h"

namespace platform {

bool displayAvailable()
{
    return true; // a Windows program always has the desktop it was started on
}

} // namespace platform
