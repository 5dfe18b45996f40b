#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace gastrovia {

// Answers whether the built site holds a file under this absolute key ("/auth.html").
using SiteLookup = std::function<bool(std::string_view key)>;

// Finds the file that answers a page request: the path itself, then the path
// with ".html", then the path's "index.html", and finally the site's
// "/index.html", so client-side routes such as "/auth" or "/team/create" open
// their page. Query strings and fragments are ignored. Paths that try to climb
// out of the site ("..") or contain a NUL byte never match a file; they fall
// back to the index like any other unknown path. Returns nothing only when the
// site has no index either.
std::optional<std::string> resolve_page(std::string_view request_path, const SiteLookup& exists);

} // namespace gastrovia
