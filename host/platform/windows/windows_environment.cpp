#include "startup/web_profile.h"
#include "windows_text.h"

#include <windows.h>

namespace gastrovia {

// The Win32 environment block, which WebView2 reads, rather than the C runtime's copy of it:
// a variable set through the C runtime would not reach the web view.
Environment process_environment() {
    return Environment{
        [](const char* name) -> std::optional<std::string> {
            std::wstring wide_name = to_wide(name);
            DWORD length = GetEnvironmentVariableW(wide_name.c_str(), nullptr, 0);
            if (length == 0) {
                return std::nullopt;
            }
            std::wstring value(length, L'\0');
            length = GetEnvironmentVariableW(wide_name.c_str(), value.data(), length);
            value.resize(length);
            return to_utf8(value);
        },
        [](const char* name, const std::string& value) {
            SetEnvironmentVariableW(to_wide(name).c_str(), to_wide(value).c_str());
        },
    };
}

} // namespace gastrovia
