#pragma once

#include <span>
#include <string>
#include <string_view>

namespace gastrovia {

// The policy every served page carries. The backend address appears in connect-src with its
// WebSocket form (http → ws, https → wss) so the realtime feed can connect.
struct PolicySources {
    std::string_view backend_url;
    std::span<const std::string_view> inline_script_digests; // base64 SHA-256
};

std::string content_security_policy(const PolicySources& sources);

// "http://host:port/path" → "http://host:port"; empty when it is not an http(s) address.
std::string origin_of(std::string_view url);

} // namespace gastrovia
