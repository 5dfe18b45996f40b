#pragma once

#include <string_view>

namespace gastrovia::app {

inline constexpr std::string_view k_identifier = "com.gastrovia.desktop";
inline constexpr std::string_view k_product_name = "Gastrovia";
inline constexpr std::string_view k_description =
    "Gastrovia — gestão gastronômica para restaurantes e lanchonetes";
// The project's version, set once in the build.
extern const std::string_view k_version;
inline constexpr std::string_view k_window_title = "Gastrovia — Gestão gastronômica";
// The window's size when it opens and the smallest it can be made, in logical pixels, the same
// on every platform.
inline constexpr int k_window_width = 1280;
inline constexpr int k_window_height = 740;
inline constexpr int k_window_min_width = 400;
inline constexpr int k_window_min_height = 500;

} // namespace gastrovia::app
