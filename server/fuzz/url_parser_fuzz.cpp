// libFuzzer target: the REST query string, from raw bytes to the parsed
// request. Any input may be refused with RestError; nothing may crash, hang
// or touch memory it does not own.
#include "rest/api_query.h"
#include "rest/rest_error.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    using namespace gastrovia::rest;
    namespace http = gastrovia::http;
    try {
        auto parameters = http::parse_query_string(text);
        auto query = parse_api_query(parameters, {"p_arg"});
        for (const auto& item : query.select) {
            (void)item.output_name();
        }
    } catch (const RestError&) {
    }
    try {
        (void)parse_select(std::string(text));
    } catch (const RestError&) {
    } catch (const std::runtime_error&) {
        // The bare grammar functions report syntax errors directly.
    }
    return 0;
}
