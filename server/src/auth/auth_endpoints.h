#pragma once

#include "auth/auth_service.h"
#include "auth/client_origin.h"
#include "auth/request_guard.h"
#include "http/router.h"
#include "identity/request_caller.h"

#include <memory>

namespace gastrovia::auth {

// /auth/v1 over HTTP: checks the API key, reads the request, applies rate
// limits and the captcha, runs the flow and writes the platform's answer.
class AuthEndpoints {
public:
    AuthEndpoints(AuthService& service, RequestGuard& guard, identity::Keys keys,
                  OriginRules origin_rules);

    http::Response handle(const http::Request& request, const http::RequestContext& context);

private:
    http::Response route(const http::Request& request, const http::RequestContext& context,
                         std::string_view endpoint);

    AuthService& m_service;
    RequestGuard& m_guard;
    const identity::Keys m_keys;
    const OriginRules m_origin_rules;
};

} // namespace gastrovia::auth
