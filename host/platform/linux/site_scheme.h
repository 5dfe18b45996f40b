#pragma once

#include "site/site_address.h"
#include "site/site_server.h"

#include <webkit2/webkit2.h>

namespace gastrovia {

// Serves our pages under k_site_origin, registered as secure and CORS-enabled so pages get a
// real origin, local storage and fetch to the backend. `server` must outlive the context.
void register_site_scheme(WebKitWebContext* context, const SiteServer& server);

} // namespace gastrovia
