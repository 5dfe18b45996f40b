#pragma once

#include <string>
#include <system_error>

namespace gastrovia {

// The operating system's description of a failure followed by its number, as in
// "No such file or directory (os error 2)", so support can look the number up.
std::string os_error_text(const std::error_code& error);

// The same for the calling thread's last errno.
std::string last_os_error_text();

} // namespace gastrovia
