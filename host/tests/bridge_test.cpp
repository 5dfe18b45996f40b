/*
 * Tests the bridge's pure helpers: parsing a raw page message against the launch token into either
 * a call or a refusal, encoding answers as script literals, the text form of the launch token, and
 * which external addresses may be opened. Each test calls the functions directly, with no window
 * or dispatcher involved.
 */
#include "bridge/bridge_call.h"
#include "bridge/external_address.h"
#include "bridge/launch_token.h"

#include <gtest/gtest.h>

namespace gastrovia {
namespace {

TEST(BridgeMessage, ReadsCallsThatCarryTheLaunchToken) {
    auto parsed = parse_bridge_message(
        R"({"token":"t0k","id":7,"command":"save_printer_config","args":{"config":{}}})", "t0k");
    // The result is a variant, either a call or a refusal, never both.
    ASSERT_TRUE(std::holds_alternative<BridgeCall>(parsed));
    const auto& call = std::get<BridgeCall>(parsed);
    EXPECT_EQ(call.id, 7u);
    EXPECT_EQ(call.command, "save_printer_config");
    // Arguments stay as JSON and are handed on as sent.
    EXPECT_EQ(call.arguments.dump(), R"({"config":{}})");
}

TEST(BridgeMessage, RefusesForeignAndMalformedMessages) {
    struct Case {
        const char* message;
        std::uint64_t answered_id;
        const char* text;
    };
    // A wrong or missing token gives id 0, so that refusal carries no id to answer. A trusted
    // message with a valid id keeps it. A negative id counts as no id, and text that isn't JSON is
    // refused whole.
    const Case cases[] = {
        {R"({"token":"guess","id":3,"command":"greet"})", 0,
         "Chamada recusada: não veio de uma página do Gastrovia."},
        {R"({"id":3,"command":"greet"})", 0,
         "Chamada recusada: não veio de uma página do Gastrovia."},
        {R"({"token":"t0k","id":4})", 4, "Chamada sem nome de comando."},
        {R"({"token":"t0k","id":-1,"command":"greet"})", 0, "Mensagem da ponte sem identificador."},
        {"not json", 0, "Mensagem da ponte inválida."},
    };
    for (const auto& test_case : cases) {
        auto parsed = parse_bridge_message(test_case.message, "t0k");
        ASSERT_TRUE(std::holds_alternative<BridgeMessageError>(parsed)) << test_case.message;
        EXPECT_EQ(std::get<BridgeMessageError>(parsed).id, test_case.answered_id);
        EXPECT_EQ(std::get<BridgeMessageError>(parsed).text, test_case.text);
    }
}

TEST(BridgeMessage, AnswersAreSafeScriptLiterals) {
    EXPECT_EQ(json_for_script(Json("a\u2028b</script>é")), "\"a\\u2028b</script>\\u00e9\"");
}

TEST(LaunchToken, IsBase64urlSoItNeedsNoEscapingInScriptsOrJson) {
    // The expected text holds only '-' and '_', the characters base64url uses where standard
    // base64 uses '+' and '/'.
    EXPECT_EQ(launch_token_text("\xfb\xff\xbf"), "-_-_");
    // Only the length is checked here, so zero bytes serve as well as any.
    EXPECT_EQ(launch_token_text(std::string(k_launch_token_bytes, '\0')).size(), 32u);
}

TEST(ExternalAddress, OnlyWebMailAndPhoneAddressesAreOpened) {
    for (const char* allowed :
         {"https://example.com", "HTTP://x.y/z", "mailto:a@b.c", "tel:+5511"}) {
        EXPECT_TRUE(is_openable_address(allowed)) << allowed;
    }
    for (const char* refused :
         {"file:///etc/passwd", "javascript:alert(1)", "gastrovia://localhost/",
          "smb://server/share", "https:", "", "https://a\nb"}) {
        EXPECT_FALSE(is_openable_address(refused)) << refused;
    }
}

} // namespace
} // namespace gastrovia
