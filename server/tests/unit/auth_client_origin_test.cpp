/*
 * Checks client_origin, which takes a request, the socket peer address as text and OriginRules,
 * and yields the client address and the auth issuer URL. Forwarding headers count only when the
 * peer is a listed proxy. X-Forwarded-For is walked from the right past trusted proxies and stops
 * at an entry that is not an address. An IPv4-mapped peer matches a plain IPv4 entry, and a
 * missing or malformed Host falls back to the configured address.
 */
#include "auth/client_origin.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia;

// One table row: a label, the socket peer, the headers to set, and the expected address and
// issuer.
struct Case {
    const char* what;
    const char* peer;
    std::vector<std::pair<const char*, const char*>> headers;
    const char* address;
    const char* issuer;
};

TEST(ClientOrigin, ForwardingHeadersCountOnlyFromTrustedProxies) {
    // The second proxy is listed as an operator may write it for a server on ::.
    auth::OriginRules rules{{"10.0.0.2", "::ffff:10.0.0.3"}, "127.0.0.1:54321"};
    const Case cases[] = {
        {"a terminal on the network",
         "192.0.2.40",
         {{"Host", "192.0.2.10:54321"}},
         "192.0.2.40",
         "http://192.0.2.10:54321/auth/v1"},
        {"a client claiming another address",
         "192.0.2.40",
         {{"Host", "192.0.2.10:54321"},
          {"X-Forwarded-For", "198.51.100.1"},
          {"X-Forwarded-Proto", "https"},
          {"X-Forwarded-Host", "loja.example"}},
         "192.0.2.40",
         "http://192.0.2.10:54321/auth/v1"},
        {"through the proxy",
         "10.0.0.2",
         {{"Host", "10.0.0.1:54321"},
          {"X-Forwarded-For", "198.51.100.7"},
          {"X-Forwarded-Proto", "https"},
          {"X-Forwarded-Host", "loja.example"}},
         "198.51.100.7",
         "https://loja.example/auth/v1"},
        {"a forged entry left of the proxy's own",
         "10.0.0.2",
         {{"Host", "loja.example"}, {"X-Forwarded-For", "203.0.113.9, 198.51.100.7"}},
         "198.51.100.7",
         "http://loja.example/auth/v1"},
        {"two trusted proxies in a row",
         "10.0.0.2",
         {{"Host", "loja.example"}, {"X-Forwarded-For", "198.51.100.7, 10.0.0.3"}},
         "198.51.100.7",
         "http://loja.example/auth/v1"},
        {"garbage stops the walk",
         "10.0.0.2",
         {{"Host", "loja.example"}, {"X-Forwarded-For", "198.51.100.7, nonsense, 10.0.0.3"}},
         "10.0.0.3",
         "http://loja.example/auth/v1"},
        {"a proxy that names no client",
         "10.0.0.2",
         {{"Host", "loja.example"}},
         "10.0.0.2",
         "http://loja.example/auth/v1"},
        {"an IPv4 peer seen by a server on ::",
         "::ffff:10.0.0.2",
         {{"Host", "loja.example"}, {"X-Forwarded-For", "198.51.100.7"}},
         "198.51.100.7",
         "http://loja.example/auth/v1"},
        {"no Host header", "127.0.0.1", {}, "127.0.0.1", "http://127.0.0.1:54321/auth/v1"},
        {"a Host that is not a host name",
         "127.0.0.1",
         {{"Host", "x\"/><script>"}},
         "127.0.0.1",
         "http://127.0.0.1:54321/auth/v1"},
    };
    for (const auto& c : cases) {
        // Each case builds a new HTTP/1.1 POST to the token path. 11 is how beast writes version
        // 1.1.
        http::Request request{http::beast_http::verb::post, "/auth/v1/token", 11};
        for (const auto& [name, value] : c.headers) {
            request.set(name, value);
        }
        // The peer is given as text, as a server listening on :: would print it, which the
        // "::ffff:" cases rely on.
        auto origin = auth::client_origin(request, c.peer, rules);
        EXPECT_EQ(origin.address, c.address) << c.what;
        EXPECT_EQ(origin.issuer, c.issuer) << c.what;
    }
}

} // namespace
