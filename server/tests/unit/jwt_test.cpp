/*
 * Tests HS256 JWT signing and verifying, and the base64url code under them. The cases cover claim
 * round trips, the exact header, a known vector, and exp and nbf against a given clock. Tokens
 * without exp are accepted. Each kind of forged or damaged token maps to its own JwtError, and
 * signed payloads that are not valid claim objects count as malformed. Base64url decoding refuses
 * text that is not canonical. An HMAC computed here with OpenSSL signs payloads that sign() would
 * never produce.
 */
#include "config/defaults.h"
#include "jwt/base64url.h"
#include "jwt/jwt.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace {

using namespace gastrovia::jwt;
using namespace std::chrono_literals;

constexpr std::string_view k_secret = "test-secret-of-at-least-32-characters!!";
// Equal to the iat of user_claims. exp lies one hour after it.
const TimePoint k_now = TimePoint{} + 1'700'000'000s;

nlohmann::json user_claims() {
    return {{"sub", "0b3c4f7e-1d2a-4c53-9b7e-8a1f2e3d4c5b"},
            {"role", "authenticated"},
            {"iat", 1'700'000'000},
            {"exp", 1'700'003'600}};
}

// Builds a token from raw parts, for tokens sign() would never make.
std::string raw_token(std::string_view header, std::string_view payload,
                      std::string_view signature) {
    // The signature is appended as given, not encoded, so callers pass already-encoded text or
    // empty text.
    return base64url_encode(header) + "." + base64url_encode(payload) + "." +
           std::string(signature);
}

// Signs any text with the test secret, independently of the code under test.
std::string hmac_signature(std::string_view signing_input) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // HMAC sets length to the digest size, 32 bytes for SHA-256, which bounds the view taken from
    // digest.
    HMAC(EVP_sha256(), k_secret.data(), static_cast<int>(k_secret.size()),
         reinterpret_cast<const unsigned char*>(signing_input.data()), signing_input.size(), digest,
         &length);
    return base64url_encode(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string signature_of(const std::string& token) {
    // Text after the last dot. With no dot, rfind gives npos, and npos + 1 wraps to 0, giving the
    // whole token.
    return token.substr(token.rfind('.') + 1);
}

TEST(Jwt, SignedTokenVerifiesAndKeepsEveryClaim) {
    auto claims = user_claims();
    claims["app_metadata"] = {{"provider", "email"}, {"providers", {"email"}}};
    auto token = sign(claims, k_secret);

    auto result = verify(token, k_secret, k_now);
    ASSERT_TRUE(result.ok()) << describe(result.error());
    // The claims are compared whole, so verify neither adds nor drops claims.
    EXPECT_EQ(result.claims(), claims);
}

TEST(Jwt, HeaderIsTheStandardHs256Header) {
    auto token = sign(user_claims(), k_secret);
    // The decoded header must match byte for byte, member order included.
    EXPECT_EQ(base64url_decode(token.substr(0, token.find('.'))),
              std::string(R"({"alg":"HS256","typ":"JWT"})"));
}

TEST(Jwt, MatchesAKnownHs256Vector) {
    // Computed independently with `openssl dgst -sha256 -hmac secret` over the signing input.
    auto token = sign(nlohmann::json{{"sub", "1234567890"}}, "secret");
    EXPECT_EQ(token, "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0."
                     "Rq8IxqeX7eA6GgYxlcHdPFVRNFFZc5rEI3MQTZZbK3I");
}

TEST(Jwt, ExpiryIsCheckedAgainstTheGivenClock) {
    auto token = sign(user_claims(), k_secret);
    EXPECT_TRUE(verify(token, k_secret, k_now + 3599s).ok());
    // exp is 1,700,003,600. Verified at k_now + 3599 s the token is accepted, and at k_now + 3600
    // s, equal to exp, it is expired.
    EXPECT_EQ(verify(token, k_secret, k_now + 3600s).error(), JwtError::expired);
    EXPECT_EQ(verify(token, k_secret, k_now + 48h).error(), JwtError::expired);
}

TEST(Jwt, NotBeforeIsHonoured) {
    auto claims = user_claims();
    claims["nbf"] = 1'700'000'100;
    auto token = sign(claims, k_secret);
    // nbf is 100 s after k_now. Verified at k_now it is refused as not yet valid, and at k_now +
    // 100 s it is accepted.
    EXPECT_EQ(verify(token, k_secret, k_now).error(), JwtError::not_yet_valid);
    EXPECT_TRUE(verify(token, k_secret, k_now + 100s).ok());
}

TEST(Jwt, TokensWithoutExpiryAreAccepted) {
    // Long-lived API keys in JWT form may carry no exp.
    auto token = sign(nlohmann::json{{"role", "anon"}}, k_secret);
    // Verified fifty years on, a token with no exp still passes.
    EXPECT_TRUE(verify(token, k_secret, k_now + 24h * 365 * 50).ok());
}

TEST(Jwt, ForgedOrDamagedTokensAreRefusedWithTheirReason) {
    auto genuine = sign(user_claims(), k_secret);
    auto header_part = genuine.substr(0, genuine.find('.'));
    auto promoted = user_claims();
    promoted["role"] = "service_role";
    // The payload is re-encoded with role "service_role" and keeps the genuine signature, so only
    // the signature check can catch it.
    auto tampered =
        header_part + "." + base64url_encode(promoted.dump()) + "." + signature_of(genuine);
    auto signature_bytes = *base64url_decode(signature_of(genuine));
    // Flips the lowest bit of the first signature byte and re-encodes it, so the text stays valid
    // base64url and the failure must come from comparing the signature.
    signature_bytes[0] = static_cast<char>(signature_bytes[0] ^ 1);
    auto flipped = genuine.substr(0, genuine.rfind('.') + 1) + base64url_encode(signature_bytes);
    auto claims_text = user_claims().dump();

    struct Case {
        const char* name;
        std::string token;
        JwtError expected;
    };
    // A cut of 4 characters leaves 39, a length base64url can decode, so the failure is
    // bad_signature and not malformed. An alg other than HS256, or none, is refused before the
    // signature counts. Header faults give malformed even with an empty signature, so the header
    // is judged first.
    const Case cases[] = {
        {"payload changed after signing", tampered, JwtError::bad_signature},
        {"one signature bit flipped", flipped, JwtError::bad_signature},
        {"signed with another secret", sign(user_claims(), "another-secret-another-secret-00"),
         JwtError::bad_signature},
        {"signature cut short", genuine.substr(0, genuine.size() - 4), JwtError::bad_signature},
        {"empty signature", genuine.substr(0, genuine.rfind('.') + 1), JwtError::bad_signature},
        {"alg none without signature", raw_token(R"({"alg":"none","typ":"JWT"})", claims_text, ""),
         JwtError::unsupported_algorithm},
        {"alg HS512", raw_token(R"({"alg":"HS512"})", claims_text, signature_of(genuine)),
         JwtError::unsupported_algorithm},
        {"alg RS256", raw_token(R"({"alg":"RS256"})", claims_text, signature_of(genuine)),
         JwtError::unsupported_algorithm},
        {"no alg", raw_token(R"({"typ":"JWT"})", claims_text, signature_of(genuine)),
         JwtError::unsupported_algorithm},
        {"empty string", "", JwtError::malformed},
        {"two parts", header_part + "." + base64url_encode(claims_text), JwtError::malformed},
        {"four parts", genuine + ".x", JwtError::malformed},
        {"header not base64url", "%%%." + genuine.substr(genuine.find('.') + 1),
         JwtError::malformed},
        {"header not JSON", raw_token("alg", claims_text, ""), JwtError::malformed},
        {"header a JSON array", raw_token(R"(["HS256"])", claims_text, ""), JwtError::malformed},
        {"signature with padding", genuine + "=", JwtError::malformed},
        {"plain API key", gastrovia::config::k_default_publishable_key, JwtError::malformed},
    };
    for (const auto& c : cases) {
        auto result = verify(c.token, k_secret, k_now);
        ASSERT_FALSE(result.ok()) << c.name;
        EXPECT_EQ(result.error(), c.expected) << c.name;
    }
}

TEST(Jwt, SignedPayloadsThatAreNotClaimObjectsAreMalformed) {
    // Each payload is properly signed. Arrays, strings, broken JSON, a non-numeric exp and a null
    // nbf are all malformed, so claim types are checked once the signature holds.
    const std::string payloads[] = {"[1,2]", "\"text\"", "{broken", R"({"exp":"tomorrow"})",
                                    R"({"nbf":null})"};
    for (const auto& payload : payloads) {
        auto signing_input =
            base64url_encode(R"({"alg":"HS256","typ":"JWT"})") + "." + base64url_encode(payload);
        auto result = verify(signing_input + "." + hmac_signature(signing_input), k_secret, k_now);
        ASSERT_FALSE(result.ok()) << payload;
        EXPECT_EQ(result.error(), JwtError::malformed) << payload;
    }
}

TEST(Base64Url, RoundTripsEveryLengthAndRefusesNonCanonicalText) {
    std::string bytes;
    // Lengths 0 to 39 cover every remainder mod 3. Each byte value comes from length * 37 + 250,
    // which runs past 255 and wraps when cast to char.
    for (int length = 0; length < 40; ++length) {
        EXPECT_EQ(base64url_decode(base64url_encode(bytes)), bytes) << length;
        bytes.push_back(static_cast<char>(length * 37 + 250));
    }
    // The two bytes encode with '-' and '_', the URL-safe letters in place of '+' and '/', and
    // without padding.
    EXPECT_EQ(base64url_encode("\xfb\xff"), "-_8");
    // Refused: a lone character, which no byte length encodes to, padding, the '+' and '/'
    // letters, a space, and "-_9", which differs from "-_8" only in the two unused low bits of its
    // last character.
    const char* refused[] = {"a", "ab=", "a+bc", "a/bc", "ab c", "-_9"};
    for (const char* text : refused) {
        EXPECT_FALSE(base64url_decode(text)) << text;
    }
}

} // namespace
