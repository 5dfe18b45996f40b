#include "auth/client_origin.h"

#include <algorithm>
#include <boost/asio/ip/address.hpp>
#include <optional>

namespace gastrovia::auth {
namespace {

std::string_view trimmed(std::string_view text) {
    auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// One spelling per address, so "::ffff:10.0.0.1" matches a proxy listed as
// "10.0.0.1" (a server listening on :: sees IPv4 peers that way).
std::optional<std::string> canonical_address(std::string_view text) {
    boost::system::error_code error;
    auto address = boost::asio::ip::make_address(std::string(trimmed(text)), error);
    if (error) {
        return std::nullopt;
    }
    if (address.is_v6() && address.to_v6().is_v4_mapped()) {
        return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6())
            .to_string();
    }
    return address.to_string();
}

// The list is compared in the same spelling, however the operator wrote it.
bool is_trusted(const std::string& address, const OriginRules& rules) {
    return std::any_of(rules.trusted_proxies.begin(), rules.trusted_proxies.end(),
                       [&](const std::string& listed) {
                           return canonical_address(listed).value_or(listed) == address;
                       });
}

std::string header(const http::Request& request, std::string_view name) {
    auto found = request.find(name);
    return found == request.end() ? std::string() : std::string(trimmed(found->value()));
}

// A host name or address with an optional port; anything else is not put
// into a signed token.
bool plausible_host(const std::string& host) {
    return !host.empty() && host.size() <= 255 && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
               c == '[' || c == ']';
    });
}

// X-Forwarded-For lists the client first and each proxy after it; read from
// the right, the first address not of a trusted proxy is the client. An entry
// that is not an address ends the walk: what stands left of it is unproven.
std::string forwarded_client(const std::string& forwarded_for, std::string client,
                             const OriginRules& rules) {
    std::string_view rest = forwarded_for;
    while (!rest.empty()) {
        auto comma = rest.rfind(',');
        auto entry = comma == std::string_view::npos ? rest : rest.substr(comma + 1);
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(0, comma);
        auto address = canonical_address(entry);
        if (!address) {
            break;
        }
        client = *address;
        if (!is_trusted(client, rules)) {
            break;
        }
    }
    return client;
}

} // namespace

ClientOrigin client_origin(const http::Request& request, const std::string& peer_address,
                           const OriginRules& rules) {
    auto peer = canonical_address(peer_address).value_or(peer_address);
    bool via_proxy = is_trusted(peer, rules);
    ClientOrigin origin{peer, ""};
    std::string scheme = "http";
    std::string host = header(request, "Host");
    if (via_proxy) {
        origin.address = forwarded_client(header(request, "X-Forwarded-For"), peer, rules);
        if (header(request, "X-Forwarded-Proto") == "https") {
            scheme = "https";
        }
        if (auto forwarded_host = header(request, "X-Forwarded-Host");
            plausible_host(forwarded_host)) {
            host = forwarded_host;
        }
    }
    if (!plausible_host(host)) {
        host = rules.fallback_host;
    }
    origin.issuer = scheme + "://" + host + "/auth/v1";
    return origin;
}

} // namespace gastrovia::auth
