#pragma once

#include <sstream>
#include <string>
#include <string_view>

namespace gastrovia::log {

enum class Level { Info, Warning, Error };

// Writes one line to stderr: UTC time, level, message. Never pass tokens,
// keys or passwords: log lines are read by people and shipped to files.
void write(Level level, std::string_view message);

namespace detail {

inline void format_into(std::ostringstream& out, std::string_view pattern) {
    out << pattern;
}

template <typename First, typename... Rest>
void format_into(std::ostringstream& out, std::string_view pattern, const First& first,
                 const Rest&... rest) {
    auto slot = pattern.find("{}");
    if (slot == std::string_view::npos) {
        out << pattern;
        return;
    }
    out << pattern.substr(0, slot) << first;
    format_into(out, pattern.substr(slot + 2), rest...);
}

} // namespace detail

// Replaces each "{}" in the pattern with the next argument.
template <typename... Args> std::string format(std::string_view pattern, const Args&... args) {
    std::ostringstream out;
    detail::format_into(out, pattern, args...);
    return out.str();
}

template <typename... Args> void info(std::string_view pattern, const Args&... args) {
    write(Level::Info, format(pattern, args...));
}
template <typename... Args> void warning(std::string_view pattern, const Args&... args) {
    write(Level::Warning, format(pattern, args...));
}
template <typename... Args> void error(std::string_view pattern, const Args&... args) {
    write(Level::Error, format(pattern, args...));
}

} // namespace gastrovia::log
