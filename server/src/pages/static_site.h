#pragma once

#include "http/router.h"

#include <filesystem>

namespace gastrovia::pages {

// Serves the built interface from a folder, with the same page resolution as
// the desktop host, so "/auth" opens "auth.html" and unknown paths open the
// dashboard, which routes on the client.
//
// Pages are built with the development publishable key, but a server that
// listens beyond loopback makes its own. So each page carries an empty
// <meta name="gastrovia-publishable-key" content=""> that the server fills in
// with its key as it serves the page; a page that finds it filled knows it
// came from a Gastrovia server and talks to it, with that key.
class StaticSite {
public:
    StaticSite(std::filesystem::path root, std::string publishable_key);
    http::Response serve(const http::Request& request) const;

private:
    std::filesystem::path m_root;
    std::string m_key_meta;
};

} // namespace gastrovia::pages
