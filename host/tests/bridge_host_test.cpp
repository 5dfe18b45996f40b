#include "bridge/bridge_host.h"

#include <gtest/gtest.h>
#include <thread>

namespace gastrovia {
namespace {

// A window without a web view: it records the scripts the bridge runs in the page and runs
// posted and background work when the test says so, on the test's thread.
class RecordingWindow final : public BridgeHost {
public:
    // The token and page origin given here must match what call() sends and what address holds, or
    // every call is dropped unanswered.
    explicit RecordingWindow(CommandDispatcher commands)
        : BridgeHost(std::move(commands), "t0k", "gastrovia://localhost",
                     BridgeChannel::WebKitMessageHandler) {}

    // Starts inside the allowed origin, so calls are accepted until a test points it at another
    // site.
    std::string address = "gastrovia://localhost/index.html";
    std::vector<std::string> scripts;
    std::vector<std::function<void()>> posted;
    std::vector<std::function<void()>> background;

    // Wraps the call in the full message shape with the same token the constructor registered, so
    // only the command and its arguments vary between tests.
    void call(std::uint64_t id, const std::string& command, const Json& args = Json::object()) {
        receive(Json{{"token", "t0k"}, {"id", id}, {"command", command}, {"args", args}}.dump());
    }

    // Background work runs first because it queues its answer as posted work; that answer then
    // runs in the second loop of the same drain. std::exchange empties each list before running
    // it, so work queued while draining waits for the next drain instead of invalidating the loop.
    void drain() {
        for (auto& work : std::exchange(background, {})) {
            work();
        }
        for (auto& work : std::exchange(posted, {})) {
            work();
        }
    }

protected:
    std::string current_address_impl() const override { return address; }
    void evaluate_script_impl(const std::string& script) override { scripts.push_back(script); }
    void post_to_window_thread_impl(std::function<void()> work) override {
        posted.push_back(std::move(work));
    }
    void run_in_background_impl(std::function<void()> work) override {
        background.push_back(std::move(work));
    }
};

CommandDispatcher sample_commands() {
    CommandDispatcher table;
    // Returns the text unchanged, or passes on the argument error that text() produced.
    table.add("echo", CommandThread::Main, [](const CommandArguments& args) -> Result<Json> {
        auto text = args.text("text");
        return text ? Result<Json>(*text) : text.failure();
    });
    table.add_reporting("slow:count", CommandThread::Background,
                        [](const CommandArguments&, const CommandEvents& events) -> Result<Json> {
                            events({{"event", "Progress"}});
                            return Json(3);
                        });
    // Lets the JSON library's own exception escape the handler, to show how the host turns a throw
    // into a rejection.
    table.add("broken:throws", CommandThread::Main,
              [](const CommandArguments& args) -> Result<Json> {
                  // What a handler reading JSON directly would do with a wrong type.
                  return Json(args.object("options")->at("missing").get<int>());
              });
    return table;
}

TEST(BridgeHost, SettlesCallsOfOurPagesOnTheWindowThread) {
    RecordingWindow window(sample_commands());
    window.call(1, "echo", {{"text", "olá"}});
    window.call(2, "echo", {{"text", 5}});
    window.call(3, "no_such_command");
    // Not in the table, yet refused as a forbidden operation rather than an unknown command, so
    // names under "dialog:" are handled apart from other unknown names.
    window.call(4, "dialog:format_disk");
    ASSERT_EQ(window.scripts.size(), 4u);
    EXPECT_EQ(window.scripts[0], "window.__GASTROVIA__.__settle(1,true,\"ol\\u00e1\");");
    EXPECT_EQ(window.scripts[1],
              "window.__GASTROVIA__.__settle(2,false,\"Argumento inv\\u00e1lido no comando "
              "\\\"echo\\\": \\\"text\\\" deve ser texto, mas veio n\\u00famero.\");");
    EXPECT_EQ(window.scripts[2], "window.__GASTROVIA__.__settle(3,false,\"Comando desconhecido: "
                                 "\\\"no_such_command\\\".\");");
    EXPECT_EQ(window.scripts[3],
              "window.__GASTROVIA__.__settle(4,false,\"Opera\\u00e7\\u00e3o n\\u00e3o "
              "permitida: \\\"dialog:format_disk\\\".\");");
}

TEST(BridgeHost, BackgroundCallsSendTheirEventsAndAnswerBackOnTheWindowThread) {
    RecordingWindow window(sample_commands());
    window.call(9, "slow:count");
    // Nothing reaches the page until the queued background job runs.
    EXPECT_TRUE(window.scripts.empty());
    ASSERT_EQ(window.background.size(), 1u);
    window.drain();
    EXPECT_EQ(window.scripts, (std::vector<std::string>{
                                  "window.__GASTROVIA__.__event(9,{\"event\":\"Progress\"});",
                                  "window.__GASTROVIA__.__settle(9,true,3);",
                              }));
}

TEST(BridgeHost, AThrowingHandlerBecomesARejectionWithItsText) {
    RecordingWindow window(sample_commands());
    window.call(5, "broken:throws", {{"options", Json::object()}});
    ASSERT_EQ(window.scripts.size(), 1u);
    EXPECT_TRUE(window.scripts[0].starts_with(
        "window.__GASTROVIA__.__settle(5,false,\"O comando \\\"broken:throws\\\" falhou: "))
        << window.scripts[0];
    // The rejection keeps the exception's own message after the host's prefix.
    EXPECT_NE(window.scripts[0].find("key 'missing' not found"), std::string::npos);
}

TEST(BridgeHost, CallsWithoutTheTokenOrFromAnotherSiteGetNoAnswer) {
    RecordingWindow window(sample_commands());
    // A wrong token gets no answer at all, not even a refusal.
    window.receive(R"({"token":"guess","id":1,"command":"echo","args":{"text":"x"}})");
    EXPECT_TRUE(window.scripts.empty());
    // A refusal with an id of our page is answered.
    window.receive(R"({"token":"t0k","id":2})");
    EXPECT_EQ(window.scripts,
              std::vector<std::string>{
                  "window.__GASTROVIA__.__settle(2,false,\"Chamada sem nome de comando.\");"});
    window.scripts.clear();
    // An origin look-alike, the bare origin with no path, and an empty address are all treated as
    // foreign. None gets an answer, not even the refusal that the same message earns from our
    // page.
    for (const char* foreign : {"https://example.com/", "gastrovia://localhost.example.com/",
                                "gastrovia://localhost", ""}) {
        window.address = foreign;
        window.call(3, "echo", {{"text", "x"}});
        window.receive(R"({"token":"t0k","id":4})");
    }
    EXPECT_TRUE(window.scripts.empty());
}

} // namespace
} // namespace gastrovia
