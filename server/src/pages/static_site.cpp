#include "pages/static_site.h"

#include "gastrovia/content_type.h"
#include "gastrovia/page_resolution.h"

#include <cctype>
#include <fstream>
#include <sstream>

namespace gastrovia::pages {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view k_empty_key_meta = R"(name="gastrovia-publishable-key" content="")";

// Keys are made of letters, digits, '_' and '-'; anything else is left out
// rather than written into markup.
std::string key_meta(const std::string& publishable_key) {
    std::string safe;
    for (char c : publishable_key) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') {
            safe += c;
        }
    }
    return R"(name="gastrovia-publishable-key" content=")" + safe + "\"";
}

} // namespace

StaticSite::StaticSite(fs::path root, std::string publishable_key)
    : m_root(std::move(root)), m_key_meta(key_meta(publishable_key)) {}

http::Response StaticSite::serve(const http::Request& request) const {
    using http::Status;
    if (request.method() != http::beast_http::verb::get &&
        request.method() != http::beast_http::verb::head) {
        auto response = http::json_response(request, Status::method_not_allowed,
                                            R"({"message":"Method not allowed"})");
        response.set(http::beast_http::field::allow, "GET, HEAD");
        return response;
    }
    auto exists = [this](std::string_view key) {
        std::error_code error;
        return fs::is_regular_file(m_root / fs::path(key).relative_path(), error);
    };
    auto key = resolve_page(http::path_of(request.target()), exists);
    if (!key) {
        return http::make_response(request, Status::not_found,
                                   "The interface has not been built: run ./gastrovia setup.\n",
                                   "text/plain; charset=utf-8");
    }
    std::ifstream in(m_root / fs::path(*key).relative_path(), std::ios::binary);
    std::ostringstream body;
    body << in.rdbuf();
    auto text = body.str();
    if (key->ends_with(".html")) {
        if (auto at = text.find(k_empty_key_meta); at != std::string::npos) {
            text.replace(at, k_empty_key_meta.size(), m_key_meta);
        }
    }
    auto response =
        http::make_response(request, Status::ok, std::move(text), content_type_for(*key));
    // Bundles carry a content hash in their names and never change; pages do.
    response.set(http::beast_http::field::cache_control,
                 key->starts_with("/assets/") ? "public, max-age=31536000, immutable" : "no-cache");
    response.set("X-Content-Type-Options", "nosniff");
    if (request.method() == http::beast_http::verb::head) {
        response.body().clear();
    }
    return response;
}

} // namespace gastrovia::pages
