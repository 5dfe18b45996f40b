#pragma once

#include "http/message.h"

#include <string>
#include <vector>

namespace gastrovia::auth {

// Where a request came from and which address it reached, seen through the
// reverse proxies the server was told to trust. Forwarding headers from any
// other peer are ignored: a client could write anything there, and would then
// choose the address its sign-in failures are counted against.
struct ClientOrigin {
    std::string address;
    // The auth service's own address as this client reached it, for the
    // tokens' iss claim: "http://HOST/auth/v1".
    std::string issuer;
};

struct OriginRules {
    std::vector<std::string> trusted_proxies;
    // Names the server when a request carries no usable Host header.
    std::string fallback_host;
};

ClientOrigin client_origin(const http::Request& request, const std::string& peer_address,
                           const OriginRules& rules);

} // namespace gastrovia::auth
