/*
 * Tests ed25519_verify, which checks a signature against a 32-byte key with a SHA-512 function
 * passed in; these tests pass OpenSSL's. It must accept RFC 8032 vectors and OpenSSL signatures,
 * refuse altered ones, agree with the host's ed25519_verifies on damaged signatures, and refuse an
 * S not below the group order or a public key that isn't a canonical curve point. Random cases use
 * a fixed seed, so each run checks the same inputs.
 */
#include "updater/ed25519_verifier.h"
#include "updater/signature_primitives.h"

#include <gtest/gtest.h>
#include <memory>
#include <openssl/evp.h>
#include <random>
#include <string>
#include <vector>

namespace gastrovia {
namespace {

using Key = std::array<unsigned char, 32>;
using Signature = std::array<unsigned char, 64>;

// The digest is always 64 bytes for SHA-512, so the length it returns is not checked.
Sha512Digest openssl_sha512(std::string_view message) {
    Sha512Digest digest{};
    unsigned int length = 0;
    EVP_Digest(message.data(), message.size(), digest.data(), &length, EVP_sha512(), nullptr);
    return digest;
}

bool verifies(const Key& key, std::string_view message, const Signature& signature) {
    return ed25519_verify(key, message, signature, openssl_sha512);
}

// Reads two hex digits at a time; an odd last digit is ignored, and empty text gives no bytes.
std::vector<unsigned char> from_hex(std::string_view hex) {
    std::vector<unsigned char> bytes;
    for (std::size_t index = 0; index + 1 < hex.size(); index += 2) {
        bytes.push_back(
            static_cast<unsigned char>(std::stoi(std::string(hex.substr(index, 2)), nullptr, 16)));
    }
    return bytes;
}

template <std::size_t N> std::array<unsigned char, N> fixed_from_hex(std::string_view hex) {
    auto bytes = from_hex(hex);
    std::array<unsigned char, N> fixed{};
    // The text must hold at least N bytes; copy_n reads exactly N.
    std::copy_n(bytes.begin(), N, fixed.begin());
    return fixed;
}

// A key pair made by OpenSSL, which also signs: the reference the verifier must agree with.
class OpensslSigner {
public:
    // The 32 seed bytes are taken as the raw Ed25519 private key.
    explicit OpensslSigner(const std::array<unsigned char, 32>& seed)
        : m_key(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), 32),
                EVP_PKEY_free) {}

    Key public_key() const {
        Key key{};
        std::size_t length = key.size();
        EVP_PKEY_get_raw_public_key(m_key.get(), key.data(), &length);
        return key;
    }

    Signature sign(std::string_view message) const {
        Signature signature{};
        std::size_t length = signature.size();
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        EVP_MD_CTX_free);
        // Ed25519 in OpenSSL takes no digest and signs in one call, hence the null digest and
        // EVP_DigestSign rather than update calls.
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, m_key.get());
        EVP_DigestSign(context.get(), signature.data(), &length,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size());
        return signature;
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> m_key;
};

// The first test vectors of RFC 8032, section 7.1 (public key, message, signature).
struct Vector {
    const char* public_key;
    const char* message;
    const char* signature;
};

const Vector k_rfc_vectors[] = {
    {"d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a", "",
     "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9"
     "b46bd25bf5f0595bbe24655141438e7a100b"},
    {"3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c", "72",
     "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f1"
     "1d8c387b2eaeb4302aeeb00d291612bb0c00"},
    {"fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025", "af82",
     "6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984d"
     "c6594a7c15e9716ed28dc027beceea1ec40a"},
};

// Each vector must verify as given, fail with an extra byte of message, and fail with one bit
// flipped in the R half (byte 0) or the S half (byte 40).
TEST(Ed25519Verifier, AcceptsTheTestVectorsOfTheRfcAndRefusesThemAltered) {
    for (const auto& vector : k_rfc_vectors) {
        SCOPED_TRACE(vector.public_key);
        auto key = fixed_from_hex<32>(vector.public_key);
        auto message_bytes = from_hex(vector.message);
        std::string message(message_bytes.begin(), message_bytes.end());
        auto signature = fixed_from_hex<64>(vector.signature);
        EXPECT_TRUE(verifies(key, message, signature));
        EXPECT_FALSE(verifies(key, message + "x", signature));
        auto other_r = signature;
        other_r[0] ^= 0x01;
        EXPECT_FALSE(verifies(key, message, other_r));
        auto other_s = signature;
        other_s[40] ^= 0x10;
        EXPECT_FALSE(verifies(key, message, other_s));
    }
}

TEST(Ed25519Verifier, AgreesWithOpensslOnRandomKeysMessagesAndDamagedSignatures) {
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 24; ++round) {
        std::array<unsigned char, 32> seed{};
        for (auto& value : seed) {
            value = static_cast<unsigned char>(byte(random));
        }
        OpensslSigner signer(seed);
        // Message lengths are multiples of 3 from 0 to 765, so empty messages are covered too.
        std::string message(static_cast<std::size_t>(byte(random)) * 3, '\0');
        for (auto& value : message) {
            value = static_cast<char>(byte(random));
        }
        auto signature = signer.sign(message);
        EXPECT_TRUE(verifies(signer.public_key(), message, signature)) << "round " << round;

        // One flipped bit anywhere in the signature, and one in the message.
        auto damaged = signature;
        // Picks one of the 64 signature bytes and one of its 8 bits.
        auto position = static_cast<std::size_t>(byte(random)) % 64;
        damaged[position] ^= static_cast<unsigned char>(1 << (byte(random) % 8));
        // On Linux the host's own `ed25519_verifies` is OpenSSL's.
        EXPECT_EQ(verifies(signer.public_key(), message, damaged),
                  ed25519_verifies(signer.public_key().data(), message, damaged.data()))
            << "round " << round << ", byte " << position;
        // Damage must be refused too, so agreeing with the reference is not enough on its own.
        EXPECT_FALSE(verifies(signer.public_key(), message, damaged));
        if (!message.empty()) {
            std::string altered = message;
            // Flips a bit near the middle; skipped for an empty message, which has no byte to
            // alter.
            altered[altered.size() / 2] ^= 0x04;
            EXPECT_FALSE(verifies(signer.public_key(), altered, signature));
        }
    }
}

// S + L verifies the same equation as S but is not the one encoding RFC 8032 accepts, so a
// signature can't be made malleable this way.
TEST(Ed25519Verifier, RefusesAnSThatIsNotBelowTheGroupOrder) {
    const auto& vector = k_rfc_vectors[1];
    auto key = fixed_from_hex<32>(vector.public_key);
    auto signature = fixed_from_hex<64>(vector.signature);
    auto order = from_hex("edd3f55c1a631258d69cf7a2def9de1400000000000000000000000000000010");
    unsigned carry = 0;
    // Adds the order to S as little-endian bytes, carrying into each next byte.
    for (std::size_t index = 0; index < 32; ++index) {
        unsigned sum = signature[32 + index] + order[index] + carry;
        signature[32 + index] = static_cast<unsigned char>(sum);
        carry = sum >> 8;
    }
    // No carry out means S + L still fits in the 32 bytes of S.
    ASSERT_EQ(carry, 0u);
    EXPECT_FALSE(verifies(key, "\x72", signature));
}

TEST(Ed25519Verifier, RefusesPublicKeysThatAreNotCanonicalCurvePoints) {
    auto signature = fixed_from_hex<64>(k_rfc_vectors[0].signature);
    // y = p (not below the field prime) and y = p + 1, a non-canonical form of the point y = 1.
    Key y_is_p =
        fixed_from_hex<32>("edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f");
    Key y_is_p_plus_1 =
        fixed_from_hex<32>("eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f");
    // y = 2 has no x on the curve; y = 1 has only x = 0, so an odd-x sign bit is invalid.
    Key no_point =
        fixed_from_hex<32>("0200000000000000000000000000000000000000000000000000000000000000");
    Key negative_zero =
        fixed_from_hex<32>("0100000000000000000000000000000000000000000000000000000000000080");
    // The signature is valid for another key, so only the key decoding can cause these refusals.
    for (const Key& key : {y_is_p, y_is_p_plus_1, no_point, negative_zero}) {
        EXPECT_FALSE(verifies(key, "", signature));
    }
}

} // namespace
} // namespace gastrovia
