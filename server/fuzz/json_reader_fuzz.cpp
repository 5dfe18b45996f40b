// libFuzzer target: the bounded JSON reader every outside body and frame goes
// through. Whatever it accepts must nest no deeper than the limit and survive
// being written out and read back as the same text; nothing may crash or overflow
// the stack, however deep the input.
#include "input/bounded_json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Depth without recursion, so the check itself cannot overflow.
std::size_t depth_of(const nlohmann::json& root) {
    std::size_t deepest = 0;
    std::vector<std::pair<const nlohmann::json*, std::size_t>> pending{{&root, 0}};
    while (!pending.empty()) {
        auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) {
            continue;
        }
        deepest = std::max(deepest, depth + 1);
        for (const auto& child : *value) {
            pending.emplace_back(&child, depth + 1);
        }
    }
    return deepest;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gastrovia::json_input;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // A small limit too, so the fuzzer reaches the edge with short inputs.
    for (std::size_t limit : {std::size_t{3}, gastrovia::config::k_json_max_depth}) {
        auto read = read_json(text, limit);
        if (read.fault != JsonFault::None) {
            continue;
        }
        if (depth_of(read.value) > limit) {
            std::abort();
        }
        // Compared as text: a number too large for a double reads as infinity
        // and is written as null, which is not a fault of the reader.
        auto written = read.value.dump();
        auto again = read_json(written, limit);
        if (again.fault != JsonFault::None || again.value.dump() != written) {
            std::abort();
        }
    }
    return 0;
}
