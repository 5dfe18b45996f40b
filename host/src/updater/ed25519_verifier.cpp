#include "updater/ed25519_verifier.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace gastrovia {
namespace {

__extension__ typedef unsigned __int128 Wide;

// A 256-bit unsigned number in four 64-bit limbs, least significant first.
using Number = std::array<std::uint64_t, 4>;

// The field prime p = 2^255 - 19 and the group order L = 2^252 +
// 27742317777372353535851937790883648493.
constexpr Number k_p = {0xFFFFFFFFFFFFFFEDull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull,
                        0x7FFFFFFFFFFFFFFFull};
constexpr Number k_order = {0x5812631A5CF5D3EDull, 0x14DEF9DEA2F79CD6ull, 0x0000000000000000ull,
                            0x1000000000000000ull};
// Exponents: p - 2 (inverse by Fermat), (p + 3) / 8 (square-root candidate) and (p - 1) / 4
// (2 to this power is a square root of -1).
constexpr Number k_p_minus_2 = {0xFFFFFFFFFFFFFFEBull, 0xFFFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull,
                                0x7FFFFFFFFFFFFFFFull};
constexpr Number k_root_exponent = {0xFFFFFFFFFFFFFFFEull, 0xFFFFFFFFFFFFFFFFull,
                                    0xFFFFFFFFFFFFFFFFull, 0x0FFFFFFFFFFFFFFFull};
constexpr Number k_minus_one_root_exponent = {0xFFFFFFFFFFFFFFFBull, 0xFFFFFFFFFFFFFFFFull,
                                              0xFFFFFFFFFFFFFFFFull, 0x1FFFFFFFFFFFFFFFull};

bool less_than(const Number& a, const Number& b) {
    for (int limb = 3; limb >= 0; --limb) {
        if (a[limb] != b[limb]) {
            return a[limb] < b[limb];
        }
    }
    return false;
}

// a - b, assuming a >= b.
Number subtract(const Number& a, const Number& b) {
    Number difference{};
    std::uint64_t borrow = 0;
    for (int limb = 0; limb < 4; ++limb) {
        Wide step = static_cast<Wide>(a[limb]) - b[limb] - borrow;
        difference[limb] = static_cast<std::uint64_t>(step);
        borrow = static_cast<std::uint64_t>(step >> 64) != 0 ? 1 : 0;
    }
    return difference;
}

bool bit_of(const Number& number, int index) {
    return ((number[index / 64] >> (index % 64)) & 1) != 0;
}

Number number_from_bytes(const unsigned char* bytes) {
    Number number{};
    for (int index = 0; index < 32; ++index) {
        number[index / 8] |= static_cast<std::uint64_t>(bytes[index]) << (8 * (index % 8));
    }
    return number;
}

// An element of the field of integers modulo p, always kept fully reduced (below p) so equal
// elements have equal limbs.
struct Field {
    Number value{};

    static Field of(std::uint64_t small) { return Field{{small, 0, 0, 0}}; }

    friend bool operator==(const Field&, const Field&) = default;

    friend Field operator+(const Field& a, const Field& b) {
        // Both are below p < 2^255, so the sum fits in 256 bits.
        Number sum{};
        std::uint64_t carry = 0;
        for (int limb = 0; limb < 4; ++limb) {
            Wide step = static_cast<Wide>(a.value[limb]) + b.value[limb] + carry;
            sum[limb] = static_cast<std::uint64_t>(step);
            carry = static_cast<std::uint64_t>(step >> 64);
        }
        return Field{less_than(sum, k_p) ? sum : subtract(sum, k_p)};
    }

    friend Field operator-(const Field& a, const Field& b) {
        return less_than(a.value, b.value) ? Field{subtract(k_p, subtract(b.value, a.value))}
                                           : Field{subtract(a.value, b.value)};
    }

    Field operator-() const { return Field{} - *this; }

    friend Field operator*(const Field& a, const Field& b) {
        // Schoolbook product into 512 bits.
        std::array<std::uint64_t, 8> product{};
        for (int i = 0; i < 4; ++i) {
            std::uint64_t carry = 0;
            for (int j = 0; j < 4; ++j) {
                Wide step = static_cast<Wide>(a.value[i]) * b.value[j] + product[i + j] + carry;
                product[i + j] = static_cast<std::uint64_t>(step);
                carry = static_cast<std::uint64_t>(step >> 64);
            }
            product[i + 4] = carry;
        }
        // 2^256 = 2 * 2^255 = 2 * 19 = 38 (mod p): fold the high half onto the low half.
        std::array<std::uint64_t, 5> folded{};
        std::uint64_t carry = 0;
        for (int limb = 0; limb < 4; ++limb) {
            Wide step = static_cast<Wide>(product[limb + 4]) * 38 + product[limb] + carry;
            folded[limb] = static_cast<std::uint64_t>(step);
            carry = static_cast<std::uint64_t>(step >> 64);
        }
        folded[4] = carry;
        // Now fold everything from bit 255 up, using 2^255 = 19 (mod p), until nothing is left
        // there; then at most one subtraction of p remains.
        while (folded[4] != 0 || (folded[3] >> 63) != 0) {
            std::uint64_t high = (folded[4] << 1) | (folded[3] >> 63);
            folded[3] &= 0x7FFFFFFFFFFFFFFFull;
            folded[4] = 0;
            Wide step = static_cast<Wide>(high) * 19;
            for (int limb = 0; limb < 5 && step != 0; ++limb) {
                step += folded[limb];
                folded[limb] = static_cast<std::uint64_t>(step);
                step >>= 64;
            }
        }
        Number reduced = {folded[0], folded[1], folded[2], folded[3]};
        return Field{less_than(reduced, k_p) ? reduced : subtract(reduced, k_p)};
    }

    Field power(const Number& exponent) const {
        Field result = of(1);
        for (int bit = 255; bit >= 0; --bit) {
            result = result * result;
            if (bit_of(exponent, bit)) {
                result = result * *this;
            }
        }
        return result;
    }

    Field inverse() const { return power(k_p_minus_2); }
    bool is_odd() const { return (value[0] & 1) != 0; }
};

// The curve constant d = -121665 / 121666.
Field curve_d() {
    return -Field::of(121665) * Field::of(121666).inverse();
}

// A point of the twisted Edwards curve -x^2 + y^2 = 1 + d x^2 y^2 in extended coordinates:
// x = X/Z, y = Y/Z, x*y = T/Z.
struct Point {
    Field x;
    Field y;
    Field z;
    Field t;

    static Point identity() { return Point{Field{}, Field::of(1), Field::of(1), Field{}}; }

    // The complete addition law for a = -1 (RFC 8032, 5.1.4); it also doubles.
    friend Point operator+(const Point& p, const Point& q) {
        static const Field two_d = curve_d() + curve_d();
        Field a = (p.y - p.x) * (q.y - q.x);
        Field b = (p.y + p.x) * (q.y + q.x);
        Field c = p.t * two_d * q.t;
        Field d = p.z * (q.z + q.z);
        Field e = b - a;
        Field f = d - c;
        Field g = d + c;
        Field h = b + a;
        return Point{e * f, g * h, f * g, e * h};
    }

    Point operator-() const { return Point{-x, y, z, -t}; }

    // [scalar]P by double-and-add from the most significant bit.
    Point times(const Number& scalar) const {
        Point result = identity();
        for (int bit = 255; bit >= 0; --bit) {
            result = result + result;
            if (bit_of(scalar, bit)) {
                result = result + *this;
            }
        }
        return result;
    }

    // 32 bytes: y little-endian, with the lowest bit of x in the top bit.
    std::array<unsigned char, 32> encode() const {
        Field z_inverse = z.inverse();
        Field affine_x = x * z_inverse;
        Field affine_y = y * z_inverse;
        std::array<unsigned char, 32> bytes{};
        for (int index = 0; index < 32; ++index) {
            bytes[index] =
                static_cast<unsigned char>(affine_y.value[index / 8] >> (8 * (index % 8)));
        }
        if (affine_x.is_odd()) {
            bytes[31] |= 0x80;
        }
        return bytes;
    }

    // The point of the curve with this y and the given parity of x (RFC 8032, 5.1.3).
    static std::optional<Point> from_y(const Field& y, bool x_odd) {
        Field y_squared = y * y;
        Field x_squared =
            (y_squared - Field::of(1)) * (curve_d() * y_squared + Field::of(1)).inverse();
        Field x = x_squared.power(k_root_exponent);
        if (x * x != x_squared) {
            if (x * x != -x_squared) {
                return std::nullopt;
            }
            x = x * Field::of(2).power(k_minus_one_root_exponent);
        }
        if (x == Field{} && x_odd) {
            return std::nullopt;
        }
        if (x.is_odd() != x_odd) {
            x = -x;
        }
        return Point{x, y, Field::of(1), x * y};
    }

    static std::optional<Point> decode(const unsigned char* bytes) {
        Number y = number_from_bytes(bytes);
        bool x_odd = (y[3] >> 63) != 0;
        y[3] &= 0x7FFFFFFFFFFFFFFFull;
        if (!less_than(y, k_p)) {
            return std::nullopt;
        }
        return from_y(Field{y}, x_odd);
    }
};

// The base point B: y = 4/5 and x even.
const Point& base_point() {
    static const Point base = *Point::from_y(Field::of(4) * Field::of(5).inverse(), false);
    return base;
}

// A 64-byte little-endian number modulo L, one bit at a time from the top.
Number reduce_modulo_order(const Sha512Digest& digest) {
    Number remainder{};
    for (int bit = 511; bit >= 0; --bit) {
        // remainder < L < 2^253, so doubling it cannot overflow.
        for (int limb = 3; limb > 0; --limb) {
            remainder[limb] = (remainder[limb] << 1) | (remainder[limb - 1] >> 63);
        }
        remainder[0] = (remainder[0] << 1) | ((digest[bit / 8] >> (bit % 8)) & 1);
        if (!less_than(remainder, k_order)) {
            remainder = subtract(remainder, k_order);
        }
    }
    return remainder;
}

} // namespace

bool ed25519_verify(const std::array<unsigned char, 32>& public_key, std::string_view message,
                    const std::array<unsigned char, 64>& signature, const Sha512Function& sha512) {
    auto key_point = Point::decode(public_key.data());
    Number s = number_from_bytes(signature.data() + 32);
    if (!key_point || !less_than(s, k_order)) {
        return false;
    }
    std::string hashed(reinterpret_cast<const char*>(signature.data()), 32);
    hashed.append(reinterpret_cast<const char*>(public_key.data()), 32);
    hashed.append(message);
    Number k = reduce_modulo_order(sha512(hashed));
    Point expected_r = base_point().times(s) + (-*key_point).times(k);
    auto encoded = expected_r.encode();
    return std::equal(encoded.begin(), encoded.end(), signature.begin());
}

} // namespace gastrovia
