/*
 * Tests the real command table through a shared fixture whose error() gives a command's rejection
 * text and whose answer() gives its successful result. The tests check the wording of refusals and
 * argument errors, how CommandArguments reads optional and nested values, that extra or absent
 * arguments are tolerated, and which command runs off the window thread.
 */
#include "app_identity.h"
#include "command_fixture.h"

namespace gastrovia {
namespace {

using CommandCalls = test::CommandFixture;

TEST_F(CommandCalls, UnknownCommandsAreRefusedByName) {
    EXPECT_EQ(error("format_disk"), "Comando desconhecido: \"format_disk\".");
}

TEST_F(CommandCalls, ArgumentErrorsNameTheCommandTheKeyAndTheProblem) {
    struct Case {
        const char* command;
        Json arguments;
        const char* expected;
    };
    // Each message names the command, the key, the expected type and what arrived instead. A
    // missing key says it was not sent, and an array in place of the argument object is refused as
    // a whole.
    const Case cases[] = {
        {"get_storage_item", Json::object(),
         "Argumento inválido no comando \"get_storage_item\": \"key\" deve ser texto e não foi "
         "enviado."},
        {"set_storage_item",
         {{"key", "k"}, {"value", 5}},
         "Argumento inválido no comando \"set_storage_item\": \"value\" deve ser texto, mas veio "
         "número."},
        {"save_printer_config",
         {{"config", "thermal"}},
         "Argumento inválido no comando \"save_printer_config\": \"config\" deve ser objeto, mas "
         "veio texto."},
        {"print_thermal_network",
         {{"ip", "127.0.0.1"}, {"content", ""}, {"port", "9100"}},
         "Argumento inválido no comando \"print_thermal_network\": \"port\" deve ser número "
         "inteiro, mas veio texto."},
        {"greet", Json::array({"Ana"}),
         "Os argumentos do comando \"greet\" devem ser um objeto JSON com chaves nomeadas."},
    };
    for (const auto& test_case : cases) {
        EXPECT_EQ(error(test_case.command, test_case.arguments), test_case.expected);
    }
}

TEST(CommandArgumentsReading, OptionalValuesTakeTheirDefaultAndWrongOnesAreNamed) {
    // Mixes values that fit, null, out of range, too large for an integer, fractional, a list
    // holding a non-text item, and nested objects, one of them with a wrong type.
    Json sent = {{"title", "Backup"},
                 {"flag", nullptr},
                 {"port", 70000},
                 {"huge", 18446744073709551615u},
                 {"fraction", 2.5},
                 {"names", {"a", 1}},
                 {"filters", {{{"name", "Texto"}}, {{"name", true}}}}};
    CommandArguments args("dialog:open", sent);
    EXPECT_EQ(*args.text_or("title", "x"), "Backup");
    EXPECT_EQ(*args.text_or("missing", "x"), "x");
    // A null value counts as absent, so the default true is returned.
    EXPECT_TRUE(*args.flag_or("flag", true));
    EXPECT_EQ(*args.integer_or("missing", 9100, {1, 65535}), 9100);
    const std::string start = "Argumento inválido no comando \"dialog:open\": ";
    // The range given to integer_or shows up in the message, with the rejected value written out.
    EXPECT_EQ(args.integer_or("port", 9100, {1, 65535}).error(),
              start + "\"port\" deve ser número inteiro de 1 a 65535, mas veio 70000.");
    // The largest unsigned 64-bit value is refused, and its exact digits appear in the message.
    EXPECT_EQ(args.integer_or("huge", 0).error(),
              start + "\"huge\" deve ser número inteiro, mas veio 18446744073709551615.");
    EXPECT_EQ(args.integer_or("fraction", 0).error(),
              start + "\"fraction\" deve ser número inteiro, mas veio 2.5.");
    EXPECT_EQ(args.flag_or("title", false).error(),
              start + "\"title\" deve ser verdadeiro/falso, mas veio texto.");
    EXPECT_EQ(args.texts_or_none("names").error(),
              start + "\"names\" deve ser lista de textos, mas veio lista.");
    // A missing list reads as empty rather than as an error.
    EXPECT_TRUE(args.texts_or_none("missing")->empty());
    auto filters = args.objects_or_none("filters");
    ASSERT_TRUE(filters.ok());
    ASSERT_EQ(filters->size(), 2u);
    EXPECT_EQ(*(*filters)[0].text_or("name", ""), "Texto");
    // Errors from a nested object name its path, with index and key, under the parent command's
    // name.
    EXPECT_EQ((*filters)[1].text_or("name", "").error(),
              start + "\"filters[1].name\" deve ser texto, mas veio verdadeiro/falso.");
}

TEST_F(CommandCalls, ExtraKeysAreIgnoredAndNullMeansNoArguments) {
    // Null arguments act like an empty object for a command that takes none.
    EXPECT_EQ(answer("get_app_version", nullptr), app::k_version);
    auto greeting = answer("greet", {{"name", "Ana"}, {"extra", true}});
    EXPECT_NE(greeting.get<std::string>().find("Ana"), std::string::npos);
}

TEST_F(CommandCalls, OnlyTheImageDownloadRunsInTheBackground) {
    // Goes through every registered name, so a new command defaults to the main thread unless it
    // is save_image.
    for (const auto& name : m_commands.names()) {
        auto expected = name == "save_image" ? CommandThread::Background : CommandThread::Main;
        EXPECT_EQ(m_commands.thread_of(name), expected) << name;
    }
}

} // namespace
} // namespace gastrovia
