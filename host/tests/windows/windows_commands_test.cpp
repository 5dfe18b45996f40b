// The Windows program's command mode under Wine: the answers, the data folder rules and the
// file commands, with Windows' own paths and error texts.

#include "app_identity.h"
#include "wine_fixture.h"

namespace gastrovia {
namespace {
namespace fs = std::filesystem;

using WindowsCommands = test::WineFixture;

// The version answer is the JSON string itself, so stdout is the version wrapped in double quotes
// and followed by a newline; `err` is streamed on failure to show why the command failed.
TEST_F(WindowsCommands, AnswersTheVersionAndDescribesWindows) {
    test::WineRun version = program().run({"--command", "get_app_version", "{}"});
    EXPECT_EQ(version.exit_code, 0) << version.err;
    EXPECT_EQ(version.out, "\"" + std::string(app::k_version) + "\"\n");

    Json system = answer("get_os_info");
    EXPECT_EQ(system["platform"], "windows");
    EXPECT_EQ(system["arch"], "x86_64");
    // Only positivity and non-emptiness are checked, because memory, core count and host name
    // depend on the machine Wine runs on.
    EXPECT_GT(system["total_memory"].get<std::uint64_t>(), 0u);
    EXPECT_GT(system["cpu_cores"].get<unsigned>(), 0u);
    EXPECT_FALSE(system["hostname"].get<std::string>().empty());

    // `--command` without a command name is a usage error: exit code 2, with a usage line on
    // stderr.
    test::WineRun no_command = program().run({"--command"});
    EXPECT_EQ(no_command.exit_code, 2);
    EXPECT_NE(no_command.err.find("usage: gastrovia"), std::string::npos);
}

// This build has no WebView2 SDK: started as a user would, the program says what it lacks.
TEST_F(WindowsCommands, WithoutTheWebView2SdkTheProgramSaysItHasNoWindow) {
    test::WineRun run = program().run({});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("precisa do SDK do WebView2"), std::string::npos) << run.err;
    // The start must fail before the web view profile folder is made, so nothing is left under
    // "dados".
    EXPECT_FALSE(fs::exists(program().folder() / "dados" / "webview"));
}

TEST_F(WindowsCommands, KeepsItsDataInDadosBesideTheProgram) {
    const fs::path dados = program().folder() / "dados";
    // Reading a key that was never written answers null and must not create the storage folder.
    EXPECT_EQ(answer("get_storage_item", {{"key", "sessão"}}), nullptr);
    EXPECT_FALSE(fs::exists(dados / "storage"));

    // Each key becomes "<key>.txt" under dados/storage, keeping non-ASCII names as they are; the
    // missing ".escrita" afterwards shows that the write probe does not stay behind.
    EXPECT_EQ(answer("set_storage_item", {{"key", "sessão"}, {"value", "Olá, mundo"}}), nullptr);
    EXPECT_EQ(test::read_file(dados / "storage" / fs::path(u8"sessão.txt")), "Olá, mundo");
    EXPECT_FALSE(fs::exists(dados / ".escrita"));
    EXPECT_EQ(answer("get_storage_item", {{"key", "sessão"}}), "Olá, mundo");

    // An empty value is kept and read back as "", which differs from the null answered for a
    // missing key.
    EXPECT_EQ(answer("set_storage_item", {{"key", "vazio"}, {"value", ""}}), nullptr);
    EXPECT_EQ(answer("get_storage_item", {{"key", "vazio"}}), "");
    EXPECT_EQ(answer("remove_storage_item", {{"key", "sessão"}}), nullptr);
    // Removing a key that is already gone still answers null rather than an error.
    EXPECT_EQ(answer("remove_storage_item", {{"key", "sessão"}}), nullptr);
    EXPECT_EQ(answer("get_storage_item", {{"key", "sessão"}}), nullptr);

    Json config = {{"name", "Balcão"},
                   {"printer_type", "thermal"},
                   {"connection", "usb"},
                   {"port", ""},
                   {"ip", ""}};
    // The printer config is kept as printer_config.json directly in "dados", not among the storage
    // items.
    EXPECT_EQ(answer("save_printer_config", {{"config", config}}), nullptr);
    EXPECT_EQ(answer("load_printer_config")["name"], "Balcão");
    EXPECT_TRUE(fs::exists(dados / "printer_config.json"));
}

// A "dados" whose write probe can't be written is not used: the data goes to the user's
// roaming folder, as Windows programs keep it.
TEST_F(WindowsCommands, FallsBackToTheRoamingFolderWhenDadosIsNotWritable) {
    // A directory named ".escrita" stands where the probe file would go, so the probe write fails
    // and "dados" is rejected.
    fs::create_directories(program().folder() / "dados" / ".escrita");
    const fs::path per_user = test::WineProgram::roaming_folder() / "com.gastrovia.desktop";
    // Clears any value left from an earlier run, so the read below can only pass on what this test
    // writes.
    fs::remove_all(per_user / "storage" / "retorno.txt");

    EXPECT_EQ(answer("set_storage_item", {{"key", "retorno"}, {"value", "no perfil"}}), nullptr);
    EXPECT_EQ(test::read_file(per_user / "storage" / "retorno.txt"), "no perfil");
    // Once the fallback is taken, nothing is written under "dados".
    EXPECT_FALSE(fs::exists(program().folder() / "dados" / "storage"));
    // The value is removed again so the per-user folder is left as it was found.
    fs::remove_all(per_user / "storage" / "retorno.txt");
}

TEST_F(WindowsCommands, RefusesNamesThatLeaveTheFolderOrNameADevice) {
    struct Case {
        const char* key;
        const char* expected;
    };
    // ".txt" is appended to the key before it is checked, so the messages quote "../fora.txt".
    // Both "/" and "\\" and ".." get the path message, while a drive prefix such as "C:" and
    // device names such as COM1 or lower-case nul get the reserved-name message.
    const Case cases[] = {
        {"../fora", "Nome de arquivo inválido: \"../fora.txt\". Use um nome simples, sem \"/\", "
                    "\"\\\" nem \"..\"."},
        {"..\\fora", "Nome de arquivo inválido: \"..\\fora.txt\". Use um nome simples, sem "
                     "\"/\", \"\\\" nem \"..\"."},
        {"C:fora", "Nome de arquivo inválido: \"C:fora.txt\" é reservado pelo Windows. Use outro "
                   "nome."},
        {"COM1", "Nome de arquivo inválido: \"COM1.txt\" é reservado pelo Windows. Use outro "
                 "nome."},
        {"nul", "Nome de arquivo inválido: \"nul.txt\" é reservado pelo Windows. Use outro nome."},
    };
    for (const auto& test_case : cases) {
        // The key is streamed so that a failure shows which case broke.
        EXPECT_EQ(error("set_storage_item", {{"key", test_case.key}, {"value", "x"}}),
                  test_case.expected)
            << test_case.key;
    }
    // Characters Windows forbids in file names fail with the system's own text.
    EXPECT_EQ(error("set_storage_item", {{"key", "pedido?"}, {"value", "x"}}),
              "Invalid name. (os error 123)");
    // get_image checks the file name as given, with no ".txt" added, against the same path rule.
    EXPECT_EQ(error("get_image", {{"fileName", "..\\..\\system.reg"}}),
              "Nome de arquivo inválido: \"..\\..\\system.reg\". Use um nome simples, sem \"/\", "
              "\"\\\" nem \"..\".");
}

TEST_F(WindowsCommands, SavesTextWhereTheUserChoseOrNamesTheMissingFolder) {
    // Z: is Wine's view of the Linux root.
    const fs::path chosen = program().folder() / "Relatórios";
    // The folder is created first because salvar_texto_em does not create missing folders, as the
    // last check shows.
    fs::create_directories(chosen);
    // The path mixes "/" from the Linux side with the "\\" before the file name, and both are
    // accepted.
    const std::string windows_folder = "Z:" + program().folder().string() + "/Relatórios";
    std::string content = "data;total\r\n14/12;R$ 10,00\r\n";
    // The content has "\r\n" line ends, and they must come back byte for byte.
    EXPECT_EQ(answer("salvar_texto_em",
                     {{"caminho", windows_folder + "\\caixa.csv"}, {"conteudo", content}}),
              nullptr);
    EXPECT_EQ(test::read_file(chosen / "caixa.csv"), content);
    // A second save to the same path replaces the file instead of appending to it or refusing.
    EXPECT_EQ(answer("salvar_texto_em",
                     {{"caminho", windows_folder + "\\caixa.csv"}, {"conteudo", "novo"}}),
              nullptr);
    EXPECT_EQ(test::read_file(chosen / "caixa.csv"), "novo");

    // The message names only the folder, without the file name.
    EXPECT_EQ(error("salvar_texto_em",
                    {{"caminho", "C:\\Pasta que falta\\caixa.csv"}, {"conteudo", "x"}}),
              "A pasta C:\\Pasta que falta não existe.");
    // The failed save must not create the folder in the prefix's C: drive.
    EXPECT_FALSE(fs::exists(test::WineProgram::prefix() / "drive_c" / "Pasta que falta"));
}

} // namespace
} // namespace gastrovia
