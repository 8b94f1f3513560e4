/*
 * Takes a display as available when one of three environment variables is set and not empty.
 */
#include "platform/session.h"

#include <cstdlib>

namespace platform {

bool displayAvailable()
{
    const auto set = [](const char *name) {
        const char *value = std::getenv(name);
        return value && *value;
    };
    return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

} // namespace platform
