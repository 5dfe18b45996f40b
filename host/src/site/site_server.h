#pragma once

#include "site/embedded_file.h"

#include <string>
#include <string_view>

namespace gastrovia {

struct SiteResponse {
    int status = 200;
    std::string content_type;
    std::string body;
    std::string content_security_policy; // empty for anything but HTML pages
};

// Answers page requests from an embedded site: the path, then path + ".html", then
// path + "/index.html", then "/index.html"; the body is decoded on the way out.
class SiteServer {
public:
    SiteServer(EmbeddedSite site, std::string policy);

    SiteResponse serve(std::string_view request_path) const;

private:
    const EmbeddedFile* find(std::string_view key) const;

    EmbeddedSite m_site;
    std::string m_policy;
};

} // namespace gastrovia
