/*
 * Checks the printer configuration commands and the file format behind them. save_printer_config
 * validates a config, then writes printer_config.json in the data folder with two-space
 * indentation and a fixed key order; load_printer_config reads it back and answers null when no
 * file exists. Reading accepts keys in any order, drops unknown keys and fills a missing ip or
 * paper_width with null. It fails, leaving the file as it is, on invalid JSON or a missing
 * required key.
 */
#include "command_fixture.h"
#include "printing/printer_config.h"

namespace gastrovia {
namespace {

namespace fs = std::filesystem;
using PrinterConfigCommands = test::CommandFixture;

// Has no paper_width, which the saved file then holds as null.
const Json k_usb_thermal = {{"name", "EPSON TM-T20"},
                            {"printer_type", "thermal"},
                            {"connection", "usb"},
                            {"port", ""},
                            {"ip", ""}};

TEST_F(PrinterConfigCommands, WritesTheFileByteForByte) {
    EXPECT_EQ(answer("save_printer_config", {{"config", k_usb_thermal}}), nullptr);
    // The written file ends at the closing brace, with no final newline.
    EXPECT_EQ(test::read_file(data() / "printer_config.json"), "{\n"
                                                               "  \"name\": \"EPSON TM-T20\",\n"
                                                               "  \"printer_type\": \"thermal\",\n"
                                                               "  \"connection\": \"usb\",\n"
                                                               "  \"port\": \"\",\n"
                                                               "  \"ip\": \"\",\n"
                                                               "  \"paper_width\": null\n"
                                                               "}");
}

TEST_F(PrinterConfigCommands, LoadsWhatWasSavedWithKeysInOrder) {
    EXPECT_EQ(answer("load_printer_config"), nullptr);
    Json wide = k_usb_thermal;
    wide["paper_width"] = "80";
    // A null ip is accepted on save and comes back as null.
    wide["ip"] = nullptr;
    answer("save_printer_config", {{"config", wide}});
    EXPECT_EQ(answer("load_printer_config").dump(),
              R"({"name":"EPSON TM-T20","printer_type":"thermal","connection":"usb",)"
              R"("port":"","ip":null,"paper_width":"80"})");
}

TEST_F(PrinterConfigCommands, HandEditedFilesAreReadLeniently) {
    fs::create_directories(data());
    // Keys out of order plus an unknown "extra" key, with ip and paper_width absent.
    test::write_file(data() / "printer_config.json",
                     R"({"connection":"serial","name":"Caixa","printer_type":"thermal",)"
                     R"("port":"/dev/ttyUSB0","extra":[1,2]})");
    EXPECT_EQ(answer("load_printer_config").dump(),
              R"({"name":"Caixa","printer_type":"thermal","connection":"serial",)"
              R"("port":"/dev/ttyUSB0","ip":null,"paper_width":null})");
}

TEST_F(PrinterConfigCommands, BrokenFilesFailAndStayUnchanged) {
    fs::create_directories(data());
    // Valid JSON lacking printer_type, then JSON cut off after its first field.
    const std::string cases[] = {
        R"({"name":"x","connection":"usb"})",
        R"({"name":"x",)",
    };
    for (const auto& content : cases) {
        test::write_file(data() / "printer_config.json", content);
        auto text = error("load_printer_config");
        EXPECT_TRUE(text.starts_with("printer_config.json inválido: ")) << text;
        EXPECT_EQ(test::read_file(data() / "printer_config.json"), content);
    }
}

TEST_F(PrinterConfigCommands, IncompleteConfigIsRefusedBeforeWriting) {
    Json missing = k_usb_thermal;
    missing.erase("printer_type");
    Json wrong_type = k_usb_thermal;
    // A number where a string is expected is refused like a missing key.
    wrong_type["connection"] = 1;
    for (const auto& config : {missing, wrong_type}) {
        auto text = error("save_printer_config", {{"config", config}});
        EXPECT_TRUE(text.starts_with("Argumento inválido no comando \"save_printer_config\""))
            << text;
    }
    EXPECT_FALSE(fs::exists(data() / "printer_config.json"));
}

TEST(PrinterConfigFile, UnicodeNamesAreWrittenAsUtf8) {
    // The fields follow the file's key order: name, printer type, connection, port (absent here),
    // ip and paper width.
    PrinterConfig config{"Impressora Cozinha ç", "regular",      "network",
                         std::nullopt,           "192.168.0.50", "58"};
    auto text = printer_config_file_text(config);
    // The name is written as raw UTF-8, not as an escape sequence.
    EXPECT_NE(text.find("\"name\": \"Impressora Cozinha ç\""), std::string::npos);
    auto parsed = parse_printer_config_file(text);
    ASSERT_TRUE(parsed.ok());
    // Writing the parsed config again gives the same text, so a round trip changes nothing.
    EXPECT_EQ(printer_config_file_text(*parsed), text);
}

} // namespace
} // namespace gastrovia
