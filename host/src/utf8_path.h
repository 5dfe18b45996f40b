#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace gastrovia {

// Paths to and from the UTF-8 text the pages send and read. Windows keeps paths in UTF-16 and
// would otherwise convert through the ANSI code page, mangling "Relatórios" or failing outright;
// on Linux both are the bytes as they are.
inline std::filesystem::path path_from_utf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

inline std::string utf8_of(const std::filesystem::path& path) {
    auto text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace gastrovia
