/*
 * Turns a request path into a site key. Any query or fragment is cut and a leading slash is
 * forced, so "" and "auth" become "/" and "/auth". The candidate files are tried only when the key
 * has no backslash, NUL or ".." segment; otherwise only the site index is asked for.
 */
#include "gastrovia/page_resolution.h"

namespace gastrovia {
namespace {

std::string_view strip_query_and_fragment(std::string_view path) {
    auto end = path.find_first_of("?#");
    return end == std::string_view::npos ? path : path.substr(0, end);
}

bool is_safe_key(std::string_view key) {
    if (key.empty() || key.front() != '/' || key.find('\0') != std::string_view::npos ||
        key.find('\\') != std::string_view::npos) {
        return false;
    }
    // Reject any ".." segment; "/a..b" is a harmless file name and stays allowed.
    std::size_t start = 1;
    // Uses <= so that a trailing empty segment after a final slash is still visited; "/.." finds
    // no further slash and yields the segment "..", so it is rejected.
    while (start <= key.size()) {
        auto slash = key.find('/', start);
        auto segment =
            key.substr(start, slash == std::string_view::npos ? key.size() - start : slash - start);
        if (segment == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

} // namespace

std::optional<std::string> resolve_page(std::string_view request_path, const SiteLookup& exists) {
    std::string path(strip_query_and_fragment(request_path));
    if (path.empty() || path.front() != '/') {
        path.insert(path.begin(), '/');
    }
    if (is_safe_key(path)) {
        std::string trimmed =
            path.size() > 1 && path.back() == '/' ? path.substr(0, path.size() - 1) : path;
        const std::string candidates[] = {path, trimmed + ".html", trimmed + "/index.html"};
        for (const auto& candidate : candidates) {
            // The bare root is never looked up: "/" tries only "/.html" and "//index.html" before
            // it falls to "/index.html".
            if (candidate != "/" && exists(candidate)) {
                return candidate;
            }
        }
    }
    if (exists("/index.html")) {
        return std::string("/index.html");
    }
    return std::nullopt;
}

} // namespace gastrovia
