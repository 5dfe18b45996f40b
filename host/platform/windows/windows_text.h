#pragma once

#include <string>
#include <string_view>

namespace gastrovia {

std::wstring to_wide(std::string_view utf8);
// Empty when the text is not valid UTF-16.
std::string to_utf8(std::wstring_view wide);

// The system's message for an error code followed by the code in hexadecimal: "… (0x5)".
std::string windows_error_text(unsigned long code);

// The same message in the form file and device errors take on every platform:
// "Access is denied. (os error 5)".
std::string windows_os_error_text(unsigned long code);

} // namespace gastrovia
