#include "updater/blake2b.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace gastrovia {
namespace {

using Words = std::array<std::uint64_t, 16>;
using State = std::array<std::uint64_t, 8>;

constexpr std::size_t k_block_size = 128;

// The initial state: SHA-512's initial values.
constexpr State k_initial = {0x6A09E667F3BCC908ull, 0xBB67AE8584CAA73Bull, 0x3C6EF372FE94F82Bull,
                             0xA54FF53A5F1D36F1ull, 0x510E527FADE682D1ull, 0x9B05688C2B3E6C1Full,
                             0x1F83D9ABFB41BD6Bull, 0x5BE0CD19137E2179ull};

// The message word schedule of each round (rounds 10 and 11 repeat the first two).
constexpr std::uint8_t k_schedule[10][16] = {
    {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    {14, 10, 4, 8, 9, 15, 13, 6, 1, 12, 0, 2, 11, 7, 5, 3},
    {11, 8, 12, 0, 5, 2, 15, 13, 10, 14, 3, 6, 7, 1, 9, 4},
    {7, 9, 3, 1, 13, 12, 11, 14, 2, 6, 5, 10, 4, 0, 15, 8},
    {9, 0, 5, 7, 2, 4, 10, 15, 14, 1, 11, 12, 6, 8, 3, 13},
    {2, 12, 6, 10, 0, 11, 8, 3, 4, 13, 7, 5, 15, 14, 1, 9},
    {12, 5, 1, 15, 14, 13, 4, 10, 0, 7, 6, 3, 9, 2, 8, 11},
    {13, 11, 7, 14, 12, 1, 3, 9, 5, 0, 15, 4, 8, 6, 2, 10},
    {6, 15, 14, 9, 11, 3, 0, 8, 12, 2, 13, 7, 1, 4, 10, 5},
    {10, 2, 8, 4, 7, 6, 1, 5, 15, 11, 9, 14, 3, 12, 13, 0},
};

std::uint64_t rotate_right(std::uint64_t word, int count) {
    return (word >> count) | (word << (64 - count));
}

// The mixing function G on four words of the working vector.
void mix(Words& v, int a, int b, int c, int d, std::uint64_t x, std::uint64_t y) {
    v[a] = v[a] + v[b] + x;
    v[d] = rotate_right(v[d] ^ v[a], 32);
    v[c] = v[c] + v[d];
    v[b] = rotate_right(v[b] ^ v[c], 24);
    v[a] = v[a] + v[b] + y;
    v[d] = rotate_right(v[d] ^ v[a], 16);
    v[c] = v[c] + v[d];
    v[b] = rotate_right(v[b] ^ v[c], 63);
}

// Compresses one 128-byte block; `counted` is the number of message bytes up to its end.
void compress(State& h, const unsigned char* block, std::uint64_t counted, bool last) {
    Words m{};
    for (std::size_t index = 0; index < k_block_size; ++index) {
        m[index / 8] |= static_cast<std::uint64_t>(block[index]) << (8 * (index % 8));
    }
    Words v{};
    for (int index = 0; index < 8; ++index) {
        v[index] = h[index];
        v[index + 8] = k_initial[index];
    }
    v[12] ^= counted; // messages stay far below 2^64 bytes: the counter's high word is zero
    if (last) {
        v[14] = ~v[14];
    }
    for (int round = 0; round < 12; ++round) {
        const std::uint8_t* s = k_schedule[round % 10];
        mix(v, 0, 4, 8, 12, m[s[0]], m[s[1]]);
        mix(v, 1, 5, 9, 13, m[s[2]], m[s[3]]);
        mix(v, 2, 6, 10, 14, m[s[4]], m[s[5]]);
        mix(v, 3, 7, 11, 15, m[s[6]], m[s[7]]);
        mix(v, 0, 5, 10, 15, m[s[8]], m[s[9]]);
        mix(v, 1, 6, 11, 12, m[s[10]], m[s[11]]);
        mix(v, 2, 7, 8, 13, m[s[12]], m[s[13]]);
        mix(v, 3, 4, 9, 14, m[s[14]], m[s[15]]);
    }
    for (int index = 0; index < 8; ++index) {
        h[index] ^= v[index] ^ v[index + 8];
    }
}

} // namespace

std::string blake2b_512_digest(std::string_view message) {
    State h = k_initial;
    // Parameter block: a 64-byte digest, no key, fan-out and depth 1.
    h[0] ^= 0x01010000ull ^ 64;
    const auto* bytes = reinterpret_cast<const unsigned char*>(message.data());
    std::size_t offset = 0;
    // Every full block but the last; the last block (possibly empty) is padded with zeros.
    while (message.size() - offset > k_block_size) {
        compress(h, bytes + offset, offset + k_block_size, false);
        offset += k_block_size;
    }
    std::array<unsigned char, k_block_size> last{};
    std::copy(bytes + offset, bytes + message.size(), last.begin());
    compress(h, last.data(), message.size(), true);
    std::string digest(64, '\0');
    for (std::size_t index = 0; index < 64; ++index) {
        digest[index] = static_cast<char>(h[index / 8] >> (8 * (index % 8)));
    }
    return digest;
}

} // namespace gastrovia
