#pragma once

#include "app/app_context.h"
#include "http/router.h"

namespace gastrovia::auth {

// Builds the auth service from the settings (mail by SMTP or into the mail
// folder, captcha, rate limits) and serves it under /auth/v1.
void mount_auth(http::Router& router, app::AppContext& context);

} // namespace gastrovia::auth
