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

TEST_F(CommandCalls, ExtraKeysAreIgnoredAndNullMeansNoArguments) {
    EXPECT_EQ(answer("get_app_version", nullptr), "1.2.18");
    auto greeting = answer("greet", {{"name", "Ana"}, {"extra", true}});
    EXPECT_NE(greeting.get<std::string>().find("Ana"), std::string::npos);
}

TEST_F(CommandCalls, OnlyTheImageDownloadRunsInTheBackground) {
    for (const auto& name : m_commands.names()) {
        auto expected = name == "save_image" ? CommandThread::Background : CommandThread::Main;
        EXPECT_EQ(m_commands.thread_of(name), expected) << name;
    }
}

} // namespace
} // namespace gastrovia
