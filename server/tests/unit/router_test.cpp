#include "http/router.h"

#include <gtest/gtest.h>

namespace {

using namespace gastrovia::http;

Handler answering(std::string name) {
    return [name](const Request& request, const RequestContext&) {
        return make_response(request, Status::ok, name, "text/plain");
    };
}

Request get(std::string target) {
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

TEST(Router, AnswersNotFoundWithoutAFallback) {
    Router router;
    EXPECT_EQ(router.route(get("/anything"), {}).result(), Status::not_found);
}

TEST(Router, OffersUpgradesOnlyToWebSocketRequestsOnTheirPath) {
    Router router;
    router.add_upgrade("/realtime/v1/websocket", [](auto, auto) {});
    auto upgrade = get("/realtime/v1/websocket?apikey=k&vsn=1.0.0");
    upgrade.set(beast_http::field::connection, "Upgrade");
    upgrade.set(beast_http::field::upgrade, "websocket");
    upgrade.set(beast_http::field::sec_websocket_key, "dGhlIHNhbXBsZSBub25jZQ==");
    upgrade.set(beast_http::field::sec_websocket_version, "13");
    EXPECT_NE(router.upgrade_for(upgrade), nullptr);

    auto elsewhere = upgrade;
    elsewhere.target("/rest/v1/x");
    EXPECT_EQ(router.upgrade_for(elsewhere), nullptr);
    EXPECT_EQ(router.upgrade_for(get("/realtime/v1/websocket")), nullptr);
}

} // namespace
