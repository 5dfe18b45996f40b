#pragma once

#include "app/app_context.h"
#include "http/router.h"

namespace gastrovia::app {

// Mounts every service of the server on the router.
void register_routes(http::Router& router, AppContext& context);

} // namespace gastrovia::app
