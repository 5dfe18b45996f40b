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

} // namespace gastrovia::app
