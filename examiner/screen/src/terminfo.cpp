/*
 * Wraps the terminfo calls so that failure comes back as false, nothing or an empty string; Load
 * must succeed first, as the lookups read the description it sets.
 */
#include "terminfo.h"

#include <curses.h>
#include <term.h>

namespace terminfo {

bool Load(int fd) {
    int error = 0;
    return setupterm(nullptr, fd, &error) == OK;
}

std::optional<std::string> String(const char* name) {
    const char* value = tigetstr(name);
    // tigetstr answers -1 for a name that is no string capability.
    if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return std::nullopt;
    return std::string(value);
}

std::string WithParameters(const std::string& capability, int first, int second) {
    const char* value = tiparm(capability.c_str(), first, second);
    return value != nullptr ? std::string(value) : std::string();
}

}  // namespace terminfo
