/*
 * Turns an error code, or the thread's current errno, into its message followed by the OS error
 * number.
 */
#include "os_error.h"

#include <cerrno>

namespace gastrovia {

std::string os_error_text(const std::error_code& error) {
    return error.message() + " (os error " + std::to_string(error.value()) + ")";
}

std::string last_os_error_text() {
    return os_error_text(std::error_code(errno, std::generic_category()));
}

} // namespace gastrovia
