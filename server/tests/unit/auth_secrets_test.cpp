/*
 * Covers password hashing and the random secrets of sign-in. Hashes are bcrypt "$2b$" at cost 10
 * with a new salt on each call. Matching refuses wrong, empty, malformed or NUL-bearing input.
 * Six-digit codes keep their leading zeros. One-time code hashes are the SHA-256 hex of
 * "user:code", and refresh tokens are 43 URL-safe characters.
 */
#include "auth/password_hash.h"
#include "auth/secret_tokens.h"
#include "identity/digest.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using namespace gastrovia::auth;

TEST(PasswordHash, IsBcryptAtCostTenWithAFreshSalt) {
    auto first = hash_password("segredo-forte-1");
    auto second = hash_password("segredo-forte-1");
    // rfind with a start of 0 tests for a prefix. A bcrypt hash is 60 characters: the 7-character
    // "$2b$10$" prefix, 22 characters of salt and 31 of hash.
    EXPECT_EQ(first.rfind("$2b$10$", 0), 0u) << first;
    EXPECT_EQ(first.size(), 60u);
    // The two hashes differ only by their salt, yet both verify the same password.
    EXPECT_NE(first, second);
    EXPECT_TRUE(password_matches("segredo-forte-1", first));
    EXPECT_TRUE(password_matches("segredo-forte-1", second));
}

TEST(PasswordHash, RefusesEverythingButTheRightPassword) {
    auto hash = hash_password("segredo-forte-1");
    // Stored values include empty text, text that is not a hash, and a prefix with too little
    // after it, so a malformed hash must give false rather than a match.
    const std::pair<std::string, std::string> refused[] = {
        {"segredo-forte-2", hash},
        {"Segredo-forte-1", hash},
        {"", hash},
        {"segredo-forte-1", ""},
        {"segredo-forte-1", "*0"},
        {"segredo-forte-1", "$2b$10$short"},
        {"segredo-forte-1", "plain text"},
        // crypt() would stop at the NUL and compare only "segredo-forte-1".
        {std::string("segredo-forte-1\0anything", 24), hash},
    };
    for (const auto& [password, stored] : refused) {
        EXPECT_FALSE(password_matches(password, stored)) << password << " / " << stored;
    }
}

TEST(SecretTokens, SixDigitCodesKeepLeadingZerosAndVary) {
    std::set<std::string> seen;
    bool leading_zero = false;
    // 2000 draws from a million codes are expected to repeat about twice (2000² / 2,000,000), so
    // more than 1990 distinct codes leaves room for chance. No leading zero in 2000 draws has a
    // chance of 0.9^2000.
    for (int i = 0; i < 2000; ++i) {
        auto code = new_six_digit_code();
        ASSERT_EQ(code.size(), 6u) << code;
        ASSERT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
        leading_zero = leading_zero || code[0] == '0';
        seen.insert(code);
    }
    EXPECT_GT(seen.size(), 1990u);
    EXPECT_TRUE(leading_zero);
}

TEST(SecretTokens, CodeHashesAreBoundToTheirUser) {
    // The user id and the code are joined by a colon before hashing, so the same code for another
    // user, or a code one digit off, hashes differently.
    auto hash = one_time_code_hash("0b3c4f7e-1d2a-4c53-9b7e-8a1f2e3d4c5b", "123456");
    EXPECT_EQ(hash, gastrovia::identity::sha256_hex("0b3c4f7e-1d2a-4c53-9b7e-8a1f2e3d4c5b:123456"));
    EXPECT_NE(hash, one_time_code_hash("11111111-1d2a-4c53-9b7e-8a1f2e3d4c5b", "123456"));
    EXPECT_NE(hash, one_time_code_hash("0b3c4f7e-1d2a-4c53-9b7e-8a1f2e3d4c5b", "123457"));
}

// This is the standard SHA-256 digest of "abc", so the helper the code hashes rest on is checked
// against a fixed answer.
TEST(SecretTokens, Sha256MatchesAKnownVector) {
    EXPECT_EQ(gastrovia::identity::sha256_hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(SecretTokens, RefreshTokensAreLongUrlSafeAndUnique) {
    std::set<std::string> seen;
    for (int i = 0; i < 500; ++i) {
        auto token = new_refresh_token();
        // 43 unpadded base64url characters carry 32 bytes (256 bits / 6 rounds up to 43).
        ASSERT_EQ(token.size(), 43u);
        ASSERT_EQ(token.find_first_not_of(
                      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        seen.insert(token);
    }
    EXPECT_EQ(seen.size(), 500u);
}

} // namespace
