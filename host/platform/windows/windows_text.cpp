/*
 * Converts text between the host's UTF-8 and Windows' UTF-16, and turns Windows error codes into
 * readable messages with the code appended in one of two suffix forms.
 */
#include "windows_text.h"

#include <cstdio>
#include <windows.h>

namespace gastrovia {

// Works in two passes: the first asks for the length in wide characters, and the second fills a
// string of exactly that size, so no terminator is added. No error flag is passed, so invalid
// UTF-8 is replaced rather than refused, and empty input gives an empty string.
std::wstring to_wide(std::string_view utf8) {
    int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

std::string to_utf8(std::wstring_view wide) {
    int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(),
                                   static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    // With WC_ERR_INVALID_CHARS, an unpaired surrogate makes the size call fail and the result is
    // empty; empty input also gives 0 here.
    if (size <= 0) {
        return {};
    }
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), static_cast<int>(wide.size()),
                        utf8.data(), size, nullptr, nullptr);
    return utf8;
}

namespace {

// The system's message, without the line end it comes with. WinHTTP keeps its messages in its
// own module.
std::string system_message(unsigned long code) {
    DWORD flags =
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
    // When WinHTTP is loaded, its module is searched as well as the system table, so WinHTTP codes
    // get their own text.
    HMODULE winhttp = GetModuleHandleW(L"winhttp.dll");
    if (winhttp != nullptr) {
        flags |= FORMAT_MESSAGE_FROM_HMODULE;
    }
    wchar_t* message = nullptr;
    FormatMessageW(flags, winhttp, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::string text = message != nullptr ? to_utf8(message) : std::string();
    LocalFree(message);
    // Trailing CR, LF and spaces are trimmed so the suffix follows the message directly.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

} // namespace

std::string windows_error_text(unsigned long code) {
    char hex[24];
    // A code with no message yields only the suffix, leading space included, such as " (0x5)".
    std::snprintf(hex, sizeof hex, " (0x%lx)", code);
    return system_message(code) + hex;
}

std::string windows_os_error_text(unsigned long code) {
    return system_message(code) + " (os error " + std::to_string(code) + ")";
}

} // namespace gastrovia
