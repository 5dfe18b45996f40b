/*
 * Picks the MIME type sent with a file by looking up its extension, case-sensitively, in a fixed
 * table, and answers application/octet-stream for anything not listed; the same extension test
 * decides which files count as HTML pages.
 */
#include "gastrovia/content_type.h"

#include <array>
#include <utility>

namespace gastrovia {
namespace {

// The extension is whatever follows the last dot, but only when that dot lies in the last path
// segment: "/dir.v2/file" has none and so falls back to opaque bytes.
std::string_view extension_of(std::string_view path) {
    auto slash = path.rfind('/');
    auto dot = path.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
        return {};
    }
    return path.substr(dot + 1);
}

constexpr std::array<std::pair<std::string_view, std::string_view>, 18> k_types{{
    {"html", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"svg", "image/svg+xml"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"ico", "image/x-icon"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"ttf", "font/ttf"},
    {"txt", "text/plain; charset=utf-8"},
    {"webmanifest", "application/manifest+json"},
}};

} // namespace

std::string_view content_type_for(std::string_view path) {
    auto extension = extension_of(path);
    for (const auto& [known, type] : k_types) {
        if (extension == known) {
            return type;
        }
    }
    return "application/octet-stream";
}

bool is_html_page(std::string_view path) {
    return extension_of(path) == "html";
}

} // namespace gastrovia
