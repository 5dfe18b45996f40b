/*
 * Tests how realtime callers are identified. identify_api_key accepts the configured publishable
 * and secret keys, and also signed tokens with a role allowed for an API key. It returns either a
 * Caller with that role or a Refusal whose reason starts with "InvalidJWTToken: ".
 * identify_access_token also checks the audience and expiry and keeps the expiry on the Caller.
 * k_keys and k_now come from the shared test keys header.
 */
#include "jwt/jwt.h"
#include "realtime/caller_identity.h"
#include "unit/realtime_test_keys.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia;
using namespace gastrovia::realtime;
using namespace gastrovia::realtime::test;
using nlohmann::json;

// Signs with the configured secret unless another is passed, so a token signed another way fails
// verification.
std::string token(const json& claims, const std::string& secret = k_keys.jwt_secret) {
    return jwt::sign(claims, secret);
}

TEST(RealtimeCallerIdentity, ApiKeysActAsTheirRoles) {
    struct Case {
        std::string apikey;
        const char* role;
    };
    // The third case is a token with role anon and a fixed exp; it passes only because that exp
    // lies after k_now.
    for (const auto& [apikey, role] : std::vector<Case>{
             {"sb_publishable_test", "anon"},
             {"sb_secret_test", "service_role"},
             {token({{"role", "anon"}, {"exp", 2'000'000'000}}), "anon"},
         }) {
        auto outcome = identify_api_key(apikey, k_keys, k_now);
        ASSERT_TRUE(std::holds_alternative<Caller>(outcome)) << role;
        EXPECT_EQ(pool::role_name(std::get<Caller>(outcome).identity.role), role);
    }
}

TEST(RealtimeCallerIdentity, RefusesUnknownKeysAndBadTokensWithThePlatformsCode) {
    // Refused values: empty, an unknown publishable key, the secret key missing its last letter
    // (so keys must match exactly, not by prefix), a token signed with another secret, a token
    // claiming role postgres, and text that is not a token.
    for (const auto& apikey :
         {std::string(""), std::string("sb_publishable_other"), std::string("sb_secret_tes"),
          token({{"role", "anon"}}, "another-secret-that-is-long-enough-01"),
          token({{"role", "postgres"}}), std::string("not.a.token")}) {
        auto outcome = identify_api_key(apikey, k_keys, k_now);
        ASSERT_TRUE(std::holds_alternative<Refusal>(outcome)) << apikey;
        EXPECT_TRUE(std::get<Refusal>(outcome).reason.starts_with("InvalidJWTToken: "));
    }
}

TEST(RealtimeCallerIdentity, AUserTokenCarriesItsClaimsAndExpiry) {
    auto exp = jwt::unix_seconds(k_now) + 60;
    auto outcome = identify_access_token(
        token({{"role", "authenticated"}, {"aud", "authenticated"}, {"sub", "u-1"}, {"exp", exp}}),
        k_keys, k_now);
    ASSERT_TRUE(std::holds_alternative<Caller>(outcome));
    const auto& caller = std::get<Caller>(outcome);
    EXPECT_EQ(caller.identity.role, pool::RequestRole::Authenticated);
    EXPECT_EQ(caller.identity.claim_text("sub"), "u-1");
    EXPECT_EQ(caller.expires_at, exp);
    // expired_at is inclusive: at exp - 1 the caller is still valid, and from exp itself onward it
    // is expired.
    EXPECT_FALSE(caller.expired_at(exp - 1));
    EXPECT_TRUE(caller.expired_at(exp));
}

TEST(RealtimeCallerIdentity, AUserTokenForAnotherAudienceIsRefused) {
    auto exp = jwt::unix_seconds(k_now) + 60;
    auto outcome = identify_access_token(
        token({{"role", "authenticated"}, {"aud", "storage"}, {"sub", "u-1"}, {"exp", exp}}),
        k_keys, k_now);
    ASSERT_TRUE(std::holds_alternative<Refusal>(outcome));
    EXPECT_NE(std::get<Refusal>(outcome).reason.find("audience"), std::string::npos);
}

TEST(RealtimeCallerIdentity, SaysHowLongAgoATokenExpired) {
    // exp is 12 seconds before k_now, and the reason states that exact difference in seconds.
    auto outcome = identify_access_token(
        token({{"role", "authenticated"}, {"exp", jwt::unix_seconds(k_now) - 12}}), k_keys, k_now);
    ASSERT_TRUE(std::holds_alternative<Refusal>(outcome));
    EXPECT_EQ(std::get<Refusal>(outcome).reason,
              "InvalidJWTToken: Token has expired 12 seconds ago");
}

TEST(RealtimeCallerIdentity, NewFormatKeysAreNotTokens) {
    // A key with the publishable prefix is a key, while a dotted three-part string is handled as a
    // token.
    EXPECT_TRUE(identity::is_key_not_token("sb_publishable_x"));
    EXPECT_FALSE(identity::is_key_not_token("eyJhbGciOiJIUzI1NiJ9.e30.x"));
}

} // namespace
