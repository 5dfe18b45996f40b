/*
 * Checks identify_request, which reads the apikey header and any Authorization bearer value
 * against a fixed Keys set and clock. It yields either a RequestIdentity with a role or a refusal,
 * and refusal_of turns a refusal into a 401 response. The cases cover both keys, user tokens with
 * one audience or a list of them, missing or wrong keys, and expired, forged, role-less or
 * wrong-audience tokens. api_key_gate judges the key alone, and same_secret compares whole
 * strings.
 */
#include "identity/request_caller.h"
#include "identity/same_secret.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia;
using pool::RequestRole;

// Publishable key, service key and HS256 secret, in that order. Tokens below are signed with the
// secret.
const identity::Keys k_keys{"sb_publishable_test_key", "sb_secret_test_key",
                            "a-test-secret-that-is-long-enough-for-hs256"};
// A fixed clock at 1,800,000,000 s, so every exp below is set relative to it.
const auto k_now = std::chrono::system_clock::time_point(std::chrono::seconds(1'800'000'000));

// Empty arguments leave the header out altogether, which the "no key" case relies on.
http::Request request_with(std::string_view key, std::string_view authorization = "") {
    http::Request request{http::beast_http::verb::get, "/rest/v1/orders", 11};
    if (!key.empty()) {
        request.set("apikey", key);
    }
    if (!authorization.empty()) {
        request.set(http::beast_http::field::authorization, authorization);
    }
    return request;
}

// Signs with the configured secret unless another is given, which is how the forged-token case is
// made.
std::string token(nlohmann::json claims, std::string_view secret = k_keys.jwt_secret) {
    return jwt::sign(claims, secret);
}

TEST(IdentityRequestCaller, KeysAndTokensDecideTheRole) {
    auto now_seconds = jwt::unix_seconds(k_now);
    // A user token with subject, role and audience "authenticated", expiring 60 s after k_now.
    nlohmann::json user = {{"sub", "0b3c4f7e-1d2a-4c53-9b7e-8a1f2e3d4c5b"},
                           {"role", "authenticated"},
                           {"aud", "authenticated"},
                           {"exp", now_seconds + 60}};
    struct Case {
        const char* name;
        http::Request request;
        RequestRole role;
    };
    // A bearer that is itself one of the keys gives that key's role. An audience list that holds
    // "authenticated" is accepted. The scheme is matched without regard to case ("bearer"), and a
    // valid token with no role falls back to Anon.
    const Case cases[] = {
        {"publishable key alone", request_with(k_keys.publishable_key), RequestRole::Anon},
        {"service key alone", request_with(k_keys.service_key), RequestRole::ServiceRole},
        {"bearer of the publishable key",
         request_with(k_keys.publishable_key, "Bearer " + k_keys.publishable_key),
         RequestRole::Anon},
        {"bearer of the service key",
         request_with(k_keys.publishable_key, "Bearer " + k_keys.service_key),
         RequestRole::ServiceRole},
        {"user token", request_with(k_keys.publishable_key, "Bearer " + token(user)),
         RequestRole::Authenticated},
        {"user token with a list of audiences",
         request_with(k_keys.publishable_key,
                      "Bearer " + token({{"role", "authenticated"},
                                         {"aud", {"other", "authenticated"}},
                                         {"exp", now_seconds + 60}})),
         RequestRole::Authenticated},
        {"token without a role",
         request_with(k_keys.publishable_key, "bearer " + token({{"exp", now_seconds + 60}})),
         RequestRole::Anon},
    };
    for (const auto& c : cases) {
        auto outcome = identity::identify_request(c.request, k_keys, k_now);
        ASSERT_TRUE(std::holds_alternative<pool::RequestIdentity>(outcome)) << c.name;
        EXPECT_EQ(std::get<pool::RequestIdentity>(outcome).role, c.role) << c.name;
        // refusal_of yields nothing for an accepted outcome, so a caller can take its absence to
        // mean go on.
        EXPECT_FALSE(identity::refusal_of(c.request, outcome)) << c.name;
    }
    auto outcome = identity::identify_request(
        request_with(k_keys.publishable_key, "Bearer " + token(user)), k_keys, k_now);
    // claim_text exposes the verified token's claims, here its subject.
    EXPECT_EQ(std::get<pool::RequestIdentity>(outcome).claim_text("sub"), user["sub"]);
}

TEST(IdentityRequestCaller, WrongKeysAndBadTokensAreRefusedWith401) {
    auto now_seconds = jwt::unix_seconds(k_now);
    nlohmann::json user = {
        {"role", "authenticated"}, {"aud", "authenticated"}, {"exp", now_seconds + 60}};
    // Replaces the audience of an otherwise valid user token. A null audience removes the claim,
    // rather than sending JSON null.
    auto with_audience = [&](nlohmann::json audience) {
        auto claims = user;
        claims["aud"] = std::move(audience);
        if (claims["aud"].is_null()) {
            claims.erase("aud");
        }
        return request_with(k_keys.publishable_key, "Bearer " + token(claims));
    };
    struct Case {
        const char* name;
        http::Request request;
        const char* fragment;
    };
    // The last letter is dropped from the right key, so a key that is a prefix of the real one is
    // refused. A token signed with another secret and an unparsable token share one error code. An
    // expired token and a role outside the platform share another.
    const Case cases[] = {
        {"no key", request_with(""), "No API key found in request"},
        {"wrong key", request_with("sb_publishable_other"), "Invalid API key"},
        {"key one letter short", request_with("sb_publishable_test_ke"), "Invalid API key"},
        {"expired token",
         request_with(k_keys.publishable_key,
                      "Bearer " + token({{"role", "authenticated"}, {"exp", now_seconds - 1}})),
         "PGRST303"},
        {"other secret",
         request_with(k_keys.publishable_key,
                      "Bearer " + token(user, "another-secret-that-is-long-enough-too")),
         "PGRST301"},
        {"garbage token", request_with(k_keys.publishable_key, "Bearer abc.def.ghi"), "PGRST301"},
        {"role outside the platform",
         request_with(k_keys.publishable_key,
                      "Bearer " + token({{"role", "postgres"}, {"exp", now_seconds + 60}})),
         "PGRST303"},
        // A token made with the same secret for another audience is no user.
        {"user token for another audience", with_audience("storage"), "JWT audience"},
        {"user token without an audience", with_audience(nullptr), "JWT audience"},
        {"user token with an audience list lacking users", with_audience({"a", "b"}),
         "JWT audience"},
    };
    for (const auto& c : cases) {
        auto outcome = identity::identify_request(c.request, k_keys, k_now);
        auto refusal = identity::refusal_of(c.request, outcome);
        ASSERT_TRUE(refusal) << c.name;
        EXPECT_EQ(refusal->result(), http::Status::unauthorized) << c.name;
        EXPECT_NE(refusal->body().find(c.fragment), std::string::npos)
            << c.name << ": " << refusal->body();
        // The refusal body never repeats the signing secret.
        EXPECT_EQ(refusal->body().find(k_keys.jwt_secret), std::string::npos);
        // A refused token is challenged; a missing or wrong key is the gateway's answer.
        bool token_refused = std::holds_alternative<identity::TokenRefusal>(outcome);
        // Only token refusals carry a Bearer invalid_token challenge. Key refusals have no such
        // header, which is what the comparison with token_refused checks.
        EXPECT_EQ((*refusal)[http::beast_http::field::www_authenticate].starts_with(
                      "Bearer error=\"invalid_token\""),
                  token_refused)
            << c.name;
    }
}

// A good key passes even with a bearer that is no token, because the gate reads only the apikey
// header. A wrong key is refused with 401 and "Invalid API key".
TEST(IdentityRequestCaller, TheKeyGateDecidesFromTheHeadAlone) {
    auto gate = identity::api_key_gate(k_keys);
    EXPECT_FALSE(gate(request_with(k_keys.publishable_key, "Bearer not-even-a-token")));
    auto refused = gate(request_with("sb_publishable_other"));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->result(), http::Status::unauthorized);
    EXPECT_NE(refused->body().find("Invalid API key"), std::string::npos);
}

// Different lengths compare unequal, and two empty strings compare equal, which is why
// identity_of_key must refuse empty text itself.
TEST(IdentitySameSecret, ComparesWholeValues) {
    EXPECT_TRUE(identity::same_secret("abc", "abc"));
    EXPECT_TRUE(identity::same_secret("", ""));
    EXPECT_FALSE(identity::same_secret("abc", "abd"));
    EXPECT_FALSE(identity::same_secret("abc", "abcd"));
    EXPECT_FALSE(identity::same_secret("", "a"));
    // Keys never match an empty text, even where a key is configured empty.
    EXPECT_FALSE(identity::identity_of_key("", identity::Keys{"", "", "secret"}));
}

} // namespace
