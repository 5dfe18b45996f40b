#pragma once

#include <array>
#include <string>
#include <string_view>

namespace gastrovia {

// The bytes around every thermal receipt: reset the printer before the body, then feed the
// paper past the tear bar and make a partial cut.
struct ThermalFrame {
    static constexpr std::string_view initialise{"\x1B\x40", 2};
    static constexpr std::string_view feed{"\x0A\x0A\x0A", 3};
    static constexpr std::string_view cut{"\x1D\x56\x42\x00", 4};

    // The pieces in the order they are sent; the body is already encoded for its path.
    static std::array<std::string_view, 4> pieces(std::string_view body) {
        return {initialise, body, feed, cut};
    }

    static std::string whole(std::string_view body) {
        std::string bytes;
        for (auto piece : pieces(body)) {
            bytes.append(piece);
        }
        return bytes;
    }
};

} // namespace gastrovia
