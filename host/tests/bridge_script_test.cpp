// The injected scripts run in Node with a fake message channel standing in for the web view:
// what the page posts, and how the host's answers settle its promises.

#include "bridge/bridge_call.h"
#include "bridge/bridge_script.h"
#include "child_process.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

namespace gastrovia {
namespace {

// Defines the page's window, location and the web view's channel, whose postMessage keeps each
// message and answers with the scripts the host would run for that call id.
std::string page_prelude(BridgeChannel channel, const std::string& address, bool top_frame,
                         const Json& answers) {
    // Puts the fake channel where each web view exposes it: chrome.webview for WebView2, and a
    // message handler named gastrovia for WebKit.
    std::string install = channel == BridgeChannel::WebView2
                              ? "window.chrome = { webview: channel };"
                              : "window.webkit = { messageHandlers: { gastrovia: channel } };";
    // window.top is the page itself for a top frame and a different object otherwise, which is how
    // the script tells an embedded frame apart. postMessage answers from a setTimeout, so the
    // promise settles after invoke() returns, as it would with a real host. An id missing from
    // answers gets no scripts and never settles.
    return "globalThis.window = globalThis;\n"
           "window.top = " +
           std::string(top_frame ? "window" : "{}") +
           ";\n"
           "globalThis.location = { href: " +
           json_for_script(Json(address)) +
           " };\n"
           "const answers = " +
           answers.dump() +
           ";\n"
           "const messages = [];\n"
           "const channel = { postMessage(text) {\n"
           "  const message = JSON.parse(text);\n"
           "  messages.push(message);\n"
           "  setTimeout(() => (answers[message.id] ?? []).forEach((script) => eval(script)));\n"
           "} };\n" +
           install + "\n";
}

// Runs the page in Node and answers what it printed as JSON.
Json run_page(const std::string& page) {
    // Each run gets its own folder, so pages don't see each other's files.
    test::TempFolder temp;
    test::write_file(temp / "page.js", page);
    test::ChildProcess node({GASTROVIA_NODE_PROGRAM, (temp / "page.js").string()}, {},
                            temp / "out.txt", temp / "err.txt");
    // Waits up to a minute; on a non-zero exit Node's error output is shown.
    EXPECT_EQ(node.wait(std::chrono::seconds(60)), 0) << test::read_file(temp / "err.txt");
    // Parsing without exceptions turns bad output into a discarded value, so the field checks fail
    // instead of the test aborting.
    return Json::parse(test::read_file(temp / "out.txt"), nullptr, false);
}

std::string script_for(BridgeChannel channel) {
    // The same token and page origin are used in every test, and the prelude's addresses are
    // chosen against that origin.
    return bridge_script({channel, "t0k", "gastrovia://localhost/", "http://127.0.0.1:54321", ""});
}

class BridgeScriptChannels : public ::testing::TestWithParam<BridgeChannel> {};

TEST_P(BridgeScriptChannels, CallsArePostedWithTheTokenAndSettledByTheHostsScripts) {
    // Answers are keyed by call id as text: call 1 gets an event and then a successful settle, and
    // call 2 is rejected.
    Json answers = {
        {"1",
         {event_script(1, R"({"event":"Progress"})"),
          settle_script(1, true, json_for_script(Json("Olá, Ana")))}},
        {"2", {settle_script(2, false, json_for_script(Json("Operação não permitida.")))}},
    };
    Json printed =
        run_page(page_prelude(GetParam(), "gastrovia://localhost/index.html", true, answers) +
                 script_for(GetParam()) + R"JS(
(async () => {
  const bridge = window.__GASTROVIA__;
  const events = [];
  const greeting = bridge.invoke("greet", { name: "Ana" }, (event) => events.push(event));
  const refusal = bridge.invoke("dialog:format_disk").then(() => "resolved", (error) => error);
  console.log(JSON.stringify({
    messages, events, greeting: await greeting, refusal: await refusal,
    backendUrl: bridge.backendUrl, hasKey: "publishableKey" in bridge && bridge.publishableKey !== undefined,
  }));
})();
)JS");
    // A call made without arguments is still posted with an empty args object, and the token goes
    // with every message.
    EXPECT_EQ(printed["messages"], Json::parse(R"([
        {"token": "t0k", "id": 1, "command": "greet", "args": {"name": "Ana"}},
        {"token": "t0k", "id": 2, "command": "dialog:format_disk", "args": {}}])"));
    EXPECT_EQ(printed["events"], Json::parse(R"([{"event": "Progress"}])"));
    EXPECT_EQ(printed["greeting"], "Olá, Ana");
    // Rejections are the plain text, ready to show.
    EXPECT_EQ(printed["refusal"], "Operação não permitida.");
    EXPECT_EQ(printed["backendUrl"], "http://127.0.0.1:54321");
    EXPECT_EQ(printed["hasKey"], false);
}

// The bridge is installed only for a top frame whose address is under our origin. An embedded
// frame of our own page, a foreign top page, and a host name that merely begins like ours are all
// left without it.
TEST_P(BridgeScriptChannels, OnlyATopFrameOfOurPagesGetsTheBridge) {
    struct Case {
        const char* address;
        bool top_frame;
        bool has_bridge;
    };
    const Case cases[] = {
        {"gastrovia://localhost/auth.html", true, true},
        {"gastrovia://localhost/index.html", false, false},
        {"https://challenges.cloudflare.com/frame", true, false},
        {"gastrovia://localhost.example.com/", true, false},
    };
    for (const auto& test_case : cases) {
        Json printed = run_page(
            page_prelude(GetParam(), test_case.address, test_case.top_frame, Json::object()) +
            script_for(GetParam()) +
            "console.log(JSON.stringify({ has: typeof window.__GASTROVIA__ === 'object' }));\n");
        EXPECT_EQ(printed["has"], test_case.has_bridge) << test_case.address;
    }
}

// Runs every parameterized test once for each channel.
INSTANTIATE_TEST_SUITE_P(WebKitAndWebView2, BridgeScriptChannels,
                         ::testing::Values(BridgeChannel::WebKitMessageHandler,
                                           BridgeChannel::WebView2));

} // namespace
} // namespace gastrovia
