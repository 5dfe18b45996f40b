#pragma once

#include "site/site_server.h"

#include <webkit2/webkit2.h>

namespace gastrovia {

// The scheme our pages load from: gastrovia://localhost/index.html. Registered as secure and
// CORS-enabled so pages get a real origin, local storage and fetch to the backend.
inline constexpr const char* k_site_scheme = "gastrovia";
inline constexpr const char* k_site_origin = "gastrovia://localhost";

// `server` must outlive the context.
void register_site_scheme(WebKitWebContext* context, const SiteServer& server);

} // namespace gastrovia
