#include "updater/blake2b.h"
#include "updater/signature_primitives.h"

#include <gtest/gtest.h>
#include <random>

namespace gastrovia {
namespace {

TEST(Blake2b, MatchesOpensslAroundEveryBlockBoundary) {
    std::mt19937 random(7693);
    std::uniform_int_distribution<int> byte(0, 255);
    // On Linux the host's own `blake2b_512` is OpenSSL's: the reference. Lengths around the
    // 128-byte block: the padded last block and the full-block edge cases.
    for (std::size_t length : {0, 1, 3, 127, 128, 129, 255, 256, 257, 1000, 70000}) {
        std::string message(length, '\0');
        for (auto& value : message) {
            value = static_cast<char>(byte(random));
        }
        EXPECT_EQ(blake2b_512_digest(message), blake2b_512(message)) << length << " bytes";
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
