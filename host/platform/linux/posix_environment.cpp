/*
 * Wraps the process environment: lookups return nullopt for unset names, and writes call setenv,
 * replacing any existing value.
 */
#include "startup/web_profile.h"

#include <cstdlib>

namespace gastrovia {

Environment process_environment() {
    return Environment{
        [](const char* name) -> std::optional<std::string> {
            const char* value = std::getenv(name);
            return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
        },
        [](const char* name, const std::string& value) { ::setenv(name, value.c_str(), 1); },
    };
}

} // namespace gastrovia
