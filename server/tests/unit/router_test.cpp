/*
 * Tests the HTTP Router. add_prefix registers a handler for a path prefix. route picks the longest
 * prefix that matches on whole path segments, and otherwise uses the fallback or answers 404.
 * judge_head uses only the request head and whether a body follows to choose the lane and any
 * early refusal. upgrade_for returns a WebSocket handler only for a real upgrade request on a
 * registered path.
 */
#include "http/router.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia::http;

// Handler that answers 200 with its own name as a text body, so a test can see which route ran.
Handler answering(std::string name) {
    return [name](const Request& request, const RequestContext&) {
        return make_response(request, Status::ok, name, "text/plain");
    };
}

Request get(std::string target) {
    // In Beast's version numbering, 11 means HTTP/1.1.
    Request request{beast_http::verb::get, target, 11};
    return request;
}

TEST(Router, LongestMatchingPrefixWinsAndOnlyWholeSegmentsMatch) {
    Router router;
    router.add_prefix("/auth/v1", answering("auth"));
    router.add_prefix("/auth/v1/health", answering("health"));
    router.add_prefix("/rest/v1", answering("rest"));
    router.set_fallback(answering("pages"));

    struct Case {
        const char* target;
        const char* handler;
    };
    // The query string plays no part in matching. /rest/v10 and /restaurant share characters with
    // a prefix but not a whole segment, and /auth is shorter than any prefix, so each of them
    // falls to pages.
    const Case cases[] = {
        {"/auth/v1/token?grant_type=password", "auth"},
        {"/auth/v1/health", "health"},
        {"/auth/v1", "auth"},
        {"/rest/v1/restaurant_orders?select=*", "rest"},
        {"/rest/v10/x", "pages"},
        {"/restaurant", "pages"},
        {"/", "pages"},
        {"/auth", "pages"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(router.route(get(c.target), {}).body(), c.handler) << c.target;
    }
}

TEST(Router, JudgesABodyFromTheHeadBeforeItIsRead) {
    Router router;
    // RouteOptions pairs a lane with a check on the head, which returns no value to let the
    // request through or a response to refuse it; this check lets through only the apikey right.
    RouteOptions keyed{Lane::Database, [](const Request& head) -> std::optional<Response> {
                           if (head["apikey"] == "right") {
                               return std::nullopt;
                           }
                           return make_response(head, Status::unauthorized, "key", "text/plain");
                       }};
    router.add_prefix("/rest/v1", answering("rest"), keyed);
    // In these cases an Immediate route refuses any request that has a body with 413
    // payload_too_large, whatever its key.
    router.add_prefix("/auth/v1/health", answering("health"), {Lane::Immediate});
    router.set_fallback(answering("pages"), {Lane::Immediate});

    struct Case {
        const char* target;
        const char* key;
        bool body;
        Lane lane;
        std::optional<Status> refusal;
    };
    const Case cases[] = {
        {"/rest/v1/orders", "right", true, Lane::Database, std::nullopt},
        {"/rest/v1/orders", "wrong", true, Lane::Database, Status::unauthorized},
        // Without a body there is nothing to protect: the handler decides.
        {"/rest/v1/orders", "wrong", false, Lane::Database, std::nullopt},
        {"/auth/v1/health", "right", false, Lane::Immediate, std::nullopt},
        {"/auth/v1/health", "right", true, Lane::Immediate, Status::payload_too_large},
        {"/index.html", "", true, Lane::Immediate, Status::payload_too_large},
    };
    for (const auto& c : cases) {
        auto head = get(c.target);
        head.set("apikey", c.key);
        // The second argument says whether a body follows the head, so a refusal can be sent
        // before the body is read.
        auto verdict = router.judge_head(head, c.body);
        EXPECT_EQ(verdict.lane, c.lane) << c.target;
        ASSERT_EQ(verdict.refusal.has_value(), c.refusal.has_value()) << c.target << " " << c.key;
        if (c.refusal) {
            EXPECT_EQ(verdict.refusal->result(), *c.refusal) << c.target;
        }
    }
}

TEST(Router, AnswersNotFoundWithoutAFallback) {
    Router router;
    // With no fallback set, an unmatched path gets 404.
    EXPECT_EQ(router.route(get("/anything"), {}).result(), Status::not_found);
}

TEST(Router, OffersUpgradesOnlyToWebSocketRequestsOnTheirPath) {
    Router router;
    router.add_upgrade("/realtime/v1/websocket", [](auto, auto) {});
    auto upgrade = get("/realtime/v1/websocket?apikey=k&vsn=1.0.0");
    // These are the headers of a WebSocket handshake; the bare request to the same path below
    // lacks them and gets no handler.
    upgrade.set(beast_http::field::connection, "Upgrade");
    upgrade.set(beast_http::field::upgrade, "websocket");
    upgrade.set(beast_http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
    upgrade.set(beast_http::field::sec_websocket_version, "13");
    EXPECT_NE(router.upgrade_for(upgrade), nullptr);

    // Same handshake headers, but on a path with no upgrade registered.
    auto elsewhere = upgrade;
    elsewhere.target("/rest/v1/x");
    EXPECT_EQ(router.upgrade_for(elsewhere), nullptr);
    EXPECT_EQ(router.upgrade_for(get("/realtime/v1/websocket")), nullptr);
}

} // namespace
