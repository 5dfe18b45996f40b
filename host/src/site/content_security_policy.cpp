/*
 * Builds the content-security policy for served pages. origin_of trims the backend address to its
 * scheme and authority. content_security_policy adds that origin and its WebSocket form to
 * connect-src, each inline-script digest to script-src, and the captcha origin to connect, script
 * and frame sources.
 */
#include "site/content_security_policy.h"

namespace gastrovia {
namespace {

constexpr std::string_view k_captcha_origin = "https://challenges.cloudflare.com";

} // namespace

std::string origin_of(std::string_view url) {
    auto scheme_end = url.find("://");
    if (scheme_end == std::string_view::npos) {
        return {};
    }
    auto scheme = url.substr(0, scheme_end);
    if (scheme != "http" && scheme != "https") {
        return {};
    }
    // The authority ends at the first path, query or fragment sign; with none, npos keeps the
    // whole rest.
    auto authority_end = url.find_first_of("/?#", scheme_end + 3);
    auto origin = url.substr(0, authority_end);
    if (origin.size() == scheme_end + 3 ||
        origin.find_first_of(" ;,'\"") != std::string_view::npos) {
        return {};
    }
    return std::string(origin);
}

std::string content_security_policy(const PolicySources& sources) {
    std::string backend = origin_of(sources.backend_url);
    std::string backend_sources;
    // An unusable backend address adds no sources, so the pages can reach only 'self', the ipc
    // entries and the captcha.
    if (!backend.empty()) {
        std::string socket =
            (backend.starts_with("https") ? "wss" : "ws") + backend.substr(backend.find("://"));
        backend_sources = " " + backend + " " + socket;
    }
    std::string scripts = "'self'";
    for (auto digest : sources.inline_script_digests) {
        scripts += " 'sha256-" + std::string(digest) + "'";
    }
    std::string captcha(k_captcha_origin);
    return "default-src 'self'; "
           "connect-src 'self' ipc: http://ipc.localhost" +
           backend_sources + " " + captcha +
           "; "
           "img-src 'self' data: blob: https:; "
           "style-src 'self' 'unsafe-inline'; "
           "script-src " +
           scripts + " " + captcha +
           "; "
           "frame-src " +
           captcha +
           "; "
           "font-src 'self' data:; "
           "object-src 'none'; "
           "base-uri 'self'; "
           "frame-ancestors 'none'";
}

} // namespace gastrovia
