/*
 * Serves files of an embedded site. resolve_page tries candidate keys through find, and the site's
 * own decoder decodes the chosen file. HTML pages get the policy given at construction. Missing
 * pages answer 404 and undecodable files 500, both as plain UTF-8 text.
 */
#include "site/site_server.h"

#include "gastrovia/content_type.h"
#include "gastrovia/page_resolution.h"

#include <algorithm>

namespace gastrovia {
namespace {

SiteResponse plain(int status, std::string text) {
    return SiteResponse{status, "text/plain; charset=utf-8", std::move(text), {}};
}

} // namespace

SiteServer::SiteServer(EmbeddedSite site, std::string policy)
    : m_site(site), m_policy(std::move(policy)) {}

const EmbeddedFile* SiteServer::find(std::string_view key) const {
    // The binary search needs m_site.files sorted by key; an unsorted table makes lookups miss
    // files that are present.
    auto found = std::lower_bound(
        m_site.files.begin(), m_site.files.end(), key,
        [](const EmbeddedFile& file, std::string_view wanted) { return file.key < wanted; });
    return found != m_site.files.end() && found->key == key ? &*found : nullptr;
}

SiteResponse SiteServer::serve(std::string_view request_path) const {
    auto key = resolve_page(
        request_path, [this](std::string_view candidate) { return find(candidate) != nullptr; });
    if (!key) {
        return plain(404, "Página não encontrada.");
    }
    const EmbeddedFile& file = *find(*key);
    auto body = m_site.decode(file);
    if (!body) {
        return plain(500, "Arquivo embutido corrompido: " + *key);
    }
    SiteResponse response{200, std::string(content_type_for(*key)), std::move(*body), {}};
    if (is_html_page(*key)) {
        response.content_security_policy = m_policy;
    }
    return response;
}

} // namespace gastrovia
