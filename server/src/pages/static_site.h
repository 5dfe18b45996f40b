#pragma once

#include "http/router.h"

#include <filesystem>

namespace gastrovia::pages {

// Serves the built interface from a folder, with the same page resolution as
// the desktop host, so "/auth" opens "auth.html" and unknown paths open the
// dashboard, which routes on the client.
class StaticSite {
public:
    explicit StaticSite(std::filesystem::path root);
    http::Response serve(const http::Request& request) const;

private:
    std::filesystem::path m_root;
};

} // namespace gastrovia::pages
