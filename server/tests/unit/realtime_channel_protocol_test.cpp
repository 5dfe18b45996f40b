/*
 * Tests ChannelProtocol, which handles the channel messages of one connection: heartbeats, joins
 * with postgres_changes bindings, token updates, leaves and token expiry. A successful join
 * answers with a reply echoing the bindings, then a system notice, and puts a ChannelSubscription
 * into the shared SubscriptionRegistry. Leaving, an invalid new token, expiry or destroying the
 * protocol each take that subscription out again. The fixture publishes one table, public.orders
 * with columns id and team_id, and starts the connection as an anonymous caller.
 */
#include "jwt/jwt.h"
#include "realtime/channel_protocol.h"
#include "unit/realtime_test_keys.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia;
using namespace gastrovia::realtime;
using namespace gastrovia::realtime::test;
using nlohmann::json;

// k_now in unix seconds, the base for every exp value below.
const auto k_now_seconds = jwt::unix_seconds(k_now);

// Drops every delivered change; these tests look only at replies and the registry.
class NoSink : public ChangeSink {
public:
    void deliver(std::shared_ptr<const std::string>) override {}
};

class RealtimeChannelProtocol : public ::testing::Test {
protected:
    // The tables are filled before the protocol is built, so joins can check their bindings
    // against public.orders.
    RealtimeChannelProtocol() {
        TableShape orders;
        orders.schema = "public";
        orders.name = "orders";
        orders.columns = json::parse(R"([{"name":"id","type":"int8"},
                                         {"name":"team_id","type":"uuid"}])");
        TableShapes shapes;
        shapes.emplace("public.orders", orders);
        m_tables->replace(shapes);
        // The connection starts as an anonymous caller with no expiry. Registry, tables and sink
        // are shared pointers, so the fixture can still inspect the registry after each call.
        m_protocol.emplace(ChannelProtocol::Setup{
            7, Framing::ArrayV2, Caller{pool::RequestIdentity::anonymous(), std::nullopt}, k_keys,
            m_registry, m_tables, m_sink});
    }

    // A token signed with the configured secret, for the authenticated audience, with the given
    // exp and subject.
    static std::string user_token(std::int64_t exp, const std::string& user = "u-1") {
        return jwt::sign(
            {{"role", "authenticated"}, {"aud", "authenticated"}, {"sub", user}, {"exp", exp}},
            k_keys.jwt_secret);
    }

    // Builds a phx_join on realtime:feed, using ref as both join_ref and ref, with broadcast and
    // presence off and the channel public. The access token is added only when given; the leave
    // test shows that a join without one still subscribes.
    static PhoenixMessage join(const std::string& ref, json bindings,
                               std::optional<std::string> token = std::nullopt) {
        json payload = {{"config",
                         {{"broadcast", {{"ack", false}, {"self", false}}},
                          {"presence", {{"key", ""}, {"enabled", false}}},
                          {"postgres_changes", std::move(bindings)},
                          {"private", false}}}};
        if (token) {
            payload["access_token"] = *token;
        }
        return {ref, ref, "realtime:feed", "phx_join", payload};
    }

    static json orders_binding(const char* filter = "team_id=eq.a") {
        return json::array(
            {{{"event", "*"}, {"schema", "public"}, {"table", "orders"}, {"filter", filter}}});
    }

    // The first registered subscription, or nullptr when there is none; each test keeps at most
    // one.
    const ChannelSubscription* fed() const {
        auto all = m_registry->snapshot();
        return all.empty() ? nullptr : all.front().get();
    }

    std::shared_ptr<SubscriptionRegistry> m_registry = std::make_shared<SubscriptionRegistry>();
    std::shared_ptr<PublishedTables> m_tables = std::make_shared<PublishedTables>();
    std::shared_ptr<NoSink> m_sink = std::make_shared<NoSink>();
    // Held in an optional so a test can reset it and check that destruction removes the
    // subscription.
    std::optional<ChannelProtocol> m_protocol;
};

TEST_F(RealtimeChannelProtocol, AnswersHeartbeats) {
    // Fields in order: join_ref, ref, topic, event, payload. The reply keeps ref "8" and has a
    // null join_ref.
    auto answers = m_protocol->handle({std::nullopt, "8", "phoenix", "heartbeat", {}}, k_now);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(json::parse(encode_message(answers[0], Framing::ArrayV2)),
              json::parse(R"([null,"8","phoenix","phx_reply",{"status":"ok","response":{}}])"));
}

TEST_F(RealtimeChannelProtocol, AJoinIsAnsweredWithItsBindingIdsThenSubscribed) {
    auto answers =
        m_protocol->handle(join("3", orders_binding(), user_token(k_now_seconds + 600)), k_now);
    ASSERT_EQ(answers.size(), 2u);
    const auto& reply = answers[0];
    EXPECT_EQ(reply.event, "phx_reply");
    EXPECT_EQ(reply.ref, "3");
    EXPECT_EQ(reply.payload["status"], "ok");
    const auto& echoed = reply.payload["response"]["postgres_changes"];
    ASSERT_EQ(echoed.size(), 1u);
    EXPECT_EQ(echoed[0]["filter"], "team_id=eq.a");
    EXPECT_TRUE(echoed[0]["id"].is_number_integer());

    const auto& system = answers[1];
    EXPECT_EQ(system.event, "system");
    // The system notice carries the join ref but no ref of its own, since it answers no particular
    // push.
    EXPECT_EQ(system.join_ref, "3");
    EXPECT_FALSE(system.ref);
    // channel is the topic without its "realtime:" prefix.
    EXPECT_EQ(system.payload,
              json::parse(R"({"extension":"postgres_changes","status":"ok",)"
                          R"("message":"Subscribed to PostgreSQL","channel":"feed"})"));

    ASSERT_NE(fed(), nullptr);
    EXPECT_EQ(fed()->caller.identity.claim_text("sub"), "u-1");
    // The id echoed to the client is the id stored on the binding, so delivered changes can be
    // tied back to the client's request.
    EXPECT_EQ(fed()->bindings[0].id, echoed[0]["id"].get<std::int64_t>());
}

TEST_F(RealtimeChannelProtocol, RefusesJoinsWithTokensItCannotTrust) {
    struct Case {
        std::string token;
        const char* reason;
    };
    // An expired token and a wrong signature each get a single error reply carrying the exact
    // reason, and nothing is subscribed.
    for (const auto& [token, reason] : std::vector<Case>{
             {user_token(k_now_seconds - 12), "InvalidJWTToken: Token has expired 12 seconds ago"},
             {jwt::sign({{"role", "authenticated"}}, "another-secret-that-is-long-enough-01"),
              "InvalidJWTToken: signature is invalid"},
         }) {
        auto answers = m_protocol->handle(join("3", orders_binding(), token), k_now);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0].payload["status"], "error");
        EXPECT_EQ(answers[0].payload["response"]["reason"], reason);
        EXPECT_EQ(fed(), nullptr);
    }
}

// An unpublished table, an unknown column and an unknown operator are still echoed with ids. The
// join still answers ok, followed by one system error that names all three.
TEST_F(RealtimeChannelProtocol, BindingsThatCannotWorkAreReportedButTheJoinHolds) {
    auto bindings = json::array({
        {{"event", "*"}, {"schema", "public"}, {"table", "secrets"}},
        {{"event", "*"}, {"schema", "public"}, {"table", "orders"}, {"filter", "nope=eq.1"}},
        {{"event", "*"}, {"schema", "public"}, {"table", "orders"}, {"filter", "id=foo.1"}},
    });
    auto answers = m_protocol->handle(join("3", bindings), k_now);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].payload["status"], "ok");
    EXPECT_EQ(answers[0].payload["response"]["postgres_changes"].size(), 3u);
    EXPECT_EQ(answers[1].payload["status"], "error");
    auto message = answers[1].payload["message"].get<std::string>();
    EXPECT_NE(message.find("public.secrets"), std::string::npos) << message;
    EXPECT_NE(message.find("nope"), std::string::npos) << message;
    EXPECT_NE(message.find("id=foo.1"), std::string::npos) << message;
}

TEST_F(RealtimeChannelProtocol, PrivateChannelsAreRefused) {
    auto message = join("3", orders_binding());
    message.payload["config"]["private"] = true;
    // A private channel gets one refusal, naming the topic without its prefix.
    auto answers = m_protocol->handle(message, k_now);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].payload["response"]["reason"],
              "Unauthorized: You do not have permissions to read from this Channel topic: feed");
}

TEST_F(RealtimeChannelProtocol, ANewTokenReplacesTheOldOneWithoutAReply) {
    m_protocol->handle(join("3", orders_binding(), user_token(k_now_seconds + 60)), k_now);
    // join_ref "3" points at the joined channel. A valid token answers nothing, but it moves both
    // the subscription's expiry and next_expiry.
    auto answers = m_protocol->handle({"3",
                                       "4",
                                       "realtime:feed",
                                       "access_token",
                                       {{"access_token", user_token(k_now_seconds + 3600, "u-1")}}},
                                      k_now);
    EXPECT_TRUE(answers.empty());
    ASSERT_NE(fed(), nullptr);
    EXPECT_EQ(fed()->caller.expires_at, k_now_seconds + 3600);
    EXPECT_EQ(m_protocol->next_expiry(), k_now_seconds + 3600);
}

TEST_F(RealtimeChannelProtocol, AnInvalidNewTokenClosesTheChannel) {
    m_protocol->handle(join("3", orders_binding(), user_token(k_now_seconds + 60)), k_now);
    // A token whose exp equals k_now is already expired at k_now, since expiry is inclusive, so
    // the message says 0 seconds.
    auto answers = m_protocol->handle(
        {"3", "4", "realtime:feed", "access_token", {{"access_token", user_token(k_now_seconds)}}},
        k_now);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].event, "system");
    EXPECT_EQ(answers[0].payload["message"], "Token has expired 0 seconds ago");
    // phx_close uses the join ref in both ref slots.
    EXPECT_EQ(json::parse(encode_message(answers[1], Framing::ArrayV2)),
              json::parse(R"(["3","3","realtime:feed","phx_close",{}])"));
    EXPECT_EQ(fed(), nullptr);
    // Unlike expiry, an invalid new token drops the channel itself.
    EXPECT_EQ(m_protocol->joined_channels(), 0u);
}

TEST_F(RealtimeChannelProtocol, AnExpiredTokenPausesTheFeedUntilANewTokenArrives) {
    m_protocol->handle(join("3", orders_binding(), user_token(k_now_seconds + 60)), k_now);
    // At 59s the token has 1s left, so nothing expires.
    EXPECT_TRUE(m_protocol->expire(k_now + std::chrono::seconds(59)).empty());
    ASSERT_NE(fed(), nullptr);

    // At 62s, 2s past exp, one notice is sent and the subscription is removed. No expiry is
    // pending any more, but the channel stays joined.
    auto notices = m_protocol->expire(k_now + std::chrono::seconds(62));
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].payload["status"], "error");
    EXPECT_EQ(notices[0].payload["message"], "Token has expired 2 seconds ago");
    EXPECT_EQ(fed(), nullptr);
    EXPECT_FALSE(m_protocol->next_expiry());
    EXPECT_EQ(m_protocol->joined_channels(), 1u);

    // A valid token while paused subscribes again and answers only with the system notice.
    auto resumed = m_protocol->handle({"3",
                                       "5",
                                       "realtime:feed",
                                       "access_token",
                                       {{"access_token", user_token(k_now_seconds + 3600)}}},
                                      k_now + std::chrono::seconds(63));
    ASSERT_EQ(resumed.size(), 1u);
    EXPECT_EQ(resumed[0].payload["message"], "Subscribed to PostgreSQL");
    EXPECT_NE(fed(), nullptr);
}

TEST_F(RealtimeChannelProtocol, LeavingAndClosingStopTheFeed) {
    m_protocol->handle(join("3", orders_binding()), k_now);
    auto answers = m_protocol->handle({"3", "9", "realtime:feed", "phx_leave", {}}, k_now);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].payload["status"], "ok");
    EXPECT_EQ(fed(), nullptr);

    // After leaving, the same topic can be joined again under a new ref.
    m_protocol->handle(join("10", orders_binding()), k_now);
    EXPECT_NE(fed(), nullptr);
    // Destroying the protocol removes its remaining subscription from the shared registry.
    m_protocol.reset();
    EXPECT_EQ(fed(), nullptr);
}

TEST_F(RealtimeChannelProtocol, PushesToUnjoinedTopicsAreRefused) {
    // realtime:other was never joined, so any push to it is refused with "unmatched topic".
    auto answers = m_protocol->handle({"3", "4", "realtime:other", "access_token", {}}, k_now);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].payload["response"]["reason"], "unmatched topic");
}

} // namespace
