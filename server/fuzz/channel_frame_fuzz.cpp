// libFuzzer target: one WebSocket text frame of the change feed, read in both
// framings. A frame is a message or nothing; a message must be written back
// in a form that reads as the same message.
#include "realtime/phoenix_message.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gastrovia::realtime;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (auto framing : {Framing::ArrayV2, Framing::ObjectV1}) {
        auto message = decode_message(text, framing);
        if (!message) {
            continue;
        }
        auto again = decode_message(encode_message(*message, framing), framing);
        if (!again || again->topic != message->topic || again->event != message->event ||
            again->ref != message->ref || again->join_ref != message->join_ref ||
            again->payload.dump() != message->payload.dump()) {
            std::abort();
        }
        (void)encode_message(make_reply(*message, "ok", message->payload), framing);
    }
    return 0;
}
