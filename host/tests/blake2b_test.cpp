#include "updater/blake2b.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <random>

namespace gastrovia {
namespace {

std::string openssl_blake2b_512(std::string_view message) {
    std::string digest(64, '\0');
    unsigned int length = 0;
    EVP_Digest(message.data(), message.size(), reinterpret_cast<unsigned char*>(digest.data()),
               &length, EVP_blake2b512(), nullptr);
    return digest;
}

TEST(Blake2b, MatchesOpensslAroundEveryBlockBoundary) {
    std::mt19937 random(7693);
    std::uniform_int_distribution<int> byte(0, 255);
    // Lengths around the 128-byte block: the padded last block and the full-block edge cases.
    for (std::size_t length : {0, 1, 3, 127, 128, 129, 255, 256, 257, 1000, 70000}) {
        std::string message(length, '\0');
        for (auto& value : message) {
            value = static_cast<char>(byte(random));
        }
        EXPECT_EQ(blake2b_512_digest(message), openssl_blake2b_512(message)) << length << " bytes";
    }
}

TEST(Blake2b, GivesTheDigestOfAbcFromTheRfc) {
    std::string digest = blake2b_512_digest("abc");
    ASSERT_EQ(digest.size(), 64u);
    EXPECT_EQ(static_cast<unsigned char>(digest[0]), 0xBA);
    EXPECT_EQ(static_cast<unsigned char>(digest[1]), 0x80);
    EXPECT_EQ(static_cast<unsigned char>(digest[63]), 0x23);
}

} // namespace
} // namespace gastrovia
