/*
 * Tests the Phoenix channel message codec. decode_message reads a frame either as a five-element
 * array (join_ref, ref, topic, event, payload) or as an object with those keys by name, and
 * returns nothing for anything else. encode_message writes a PhoenixMessage back in the chosen
 * framing. make_reply builds the phx_reply for a request. framing_for_version maps the protocol
 * version string that the client sends to a framing, or to nothing for a version it does not know.
 */
#include "realtime/phoenix_message.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia::realtime;
using nlohmann::json;

TEST(RealtimePhoenixMessage, ReadsBothFramingsOfTheSameJoin) {
    auto array = decode_message(
        R"(["3","3","realtime:feed","phx_join",{"config":{"private":false}}])", Framing::ArrayV2);
    auto object =
        decode_message(R"({"join_ref":"3","ref":"3","topic":"realtime:feed","event":"phx_join",)"
                       R"("payload":{"config":{"private":false}}})",
                       Framing::ObjectV1);
    // Both framings must give identical fields, so a single loop checks each decoded message.
    for (const auto& message : {array, object}) {
        ASSERT_TRUE(message);
        EXPECT_EQ(message->join_ref, "3");
        EXPECT_EQ(message->ref, "3");
        EXPECT_EQ(message->topic, "realtime:feed");
        EXPECT_EQ(message->event, "phx_join");
        EXPECT_EQ(message->payload["config"]["private"], false);
    }
}

TEST(RealtimePhoenixMessage, HeartbeatsHaveNoJoinRef) {
    // A null first element decodes to an empty join_ref instead of failing the whole frame.
    auto message = decode_message(R"([null,"8","phoenix","heartbeat",{}])", Framing::ArrayV2);
    ASSERT_TRUE(message);
    EXPECT_FALSE(message->join_ref);
    EXPECT_EQ(message->ref, "8");
}

TEST(RealtimePhoenixMessage, RefusesFramesThatAreNotMessages) {
    struct Case {
        const char* text;
        Framing framing;
    };
    // Each case breaks one rule: text that is not JSON, only four elements, a numeric topic, an
    // object where ref belongs, an object given to the array framing, an array given to the object
    // framing, and an object with no event or payload.
    for (const auto& [text, framing] : std::vector<Case>{
             {"not json", Framing::ArrayV2},
             {R"(["1","1","t","e"])", Framing::ArrayV2},
             {R"(["1","1",5,"e",{}])", Framing::ArrayV2},
             {R"(["1",{},"t","e",{}])", Framing::ArrayV2},
             {R"({"topic":"t","event":"e"})", Framing::ArrayV2},
             {R"(["1","1","t","e",{}])", Framing::ObjectV1},
             {R"({"topic":"t"})", Framing::ObjectV1},
         }) {
        EXPECT_FALSE(decode_message(text, framing)) << text;
    }
}

TEST(RealtimePhoenixMessage, RepliesEchoTheRequestRefsInEitherFraming) {
    // The refs are distinct (6 and 9), so the test can tell join_ref apart from ref in the reply.
    PhoenixMessage leave{"6", "9", "realtime:feed", "phx_leave", json::object()};
    // make_reply keeps the topic and both refs, sets the event to phx_reply and puts the status
    // beside an empty response object, as the expected JSON shows.
    auto reply = make_reply(leave, "ok");
    // Comparing parsed JSON rather than strings makes key order and spacing irrelevant.
    EXPECT_EQ(json::parse(encode_message(reply, Framing::ArrayV2)),
              json::parse(R"(["6","9","realtime:feed","phx_reply",)"
                          R"({"status":"ok","response":{}}])"));
    EXPECT_EQ(json::parse(encode_message(reply, Framing::ObjectV1)),
              json::parse(R"({"join_ref":"6","ref":"9","topic":"realtime:feed",)"
                          R"("event":"phx_reply","payload":{"status":"ok","response":{}}})"));
}

TEST(RealtimePhoenixMessage, VersionsPickTheirFraming) {
    EXPECT_EQ(framing_for_version("2.0.0"), Framing::ArrayV2);
    EXPECT_EQ(framing_for_version("1.0.0"), Framing::ObjectV1);
    // An empty version picks the object framing, the same as 1.0.0.
    EXPECT_EQ(framing_for_version(""), Framing::ObjectV1);
    // An unknown major version gives an empty result rather than a fallback framing.
    EXPECT_FALSE(framing_for_version("3.0.0"));
}

} // namespace
