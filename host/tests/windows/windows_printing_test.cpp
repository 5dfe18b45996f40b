// Printing from the Windows program under Wine: raw spooler jobs reach a private cupsd's queue
// through Wine's spooler, and a COM port that Wine maps to a pseudo-terminal gets the serial
// frame.

#include "cups_test_server.h"
#include "pseudo_terminal.h"
#include "raw_thermal_jobs.h"
#include "tcp_listener.h"
#include "wine_fixture.h"

namespace gastrovia {
namespace {
namespace fs = std::filesystem;

using test::k_thermal_frame_end;

class WindowsSpooler : public test::WineFixture {
protected:
    test::CupsTestServer m_cups;
};

TEST_F(WindowsSpooler, RawThermalJobsArriveByteForByteInCodePage850) {
    for (const auto& job : test::k_raw_thermal_jobs) {
        test::TcpListener printer;
        m_cups.add_raw_queue("Termica", printer.port());
        EXPECT_EQ(answer("list_printers"), Json::array({"Termica"})) << m_cups.log();
        EXPECT_EQ(answer(job.command, {{"printerName", "Termica"}, {"content", job.content}}),
                  nullptr);
        EXPECT_EQ(printer.received(), "\x1B\x40" + job.body + k_thermal_frame_end)
            << job.command << "\n"
            << m_cups.log();
    }
}

TEST_F(WindowsSpooler, NamesThePrinterItCannotUse) {
    EXPECT_EQ(error("print_thermal_usb", {{"printerName", "   "}, {"content", "x"}}),
              "Nenhuma impressora escolhida.");
    std::string missing = error("print_thermal_raw", {{"printerName", "Sumiu"}, {"content", "x"}});
    EXPECT_TRUE(missing.starts_with("Não consegui abrir a impressora \"Sumiu\": ")) << missing;
    EXPECT_TRUE(missing.ends_with(" (0x709)")) << missing;
}

using WindowsNetworkPrinting = test::WineFixture;

TEST_F(WindowsNetworkPrinting, SendsTheFrameOverWinsock) {
    test::TcpListener printer;
    EXPECT_EQ(answer("print_thermal_network",
                     {{"ip", "127.0.0.1"}, {"port", printer.port()}, {"content", "Café"}}),
              nullptr);
    EXPECT_EQ(printer.received(), "\x1B\x40" + std::string("Caf\x82") + k_thermal_frame_end);
    EXPECT_EQ(error("print_thermal_network", {{"ip", "impressora.local"}, {"content", "x"}}),
              "Endereço IP inválido: \"impressora.local\". Informe o IP da impressora, por "
              "exemplo 192.168.0.50.");
}

// Wine's own setting for a COM port ("HKLM\Software\Wine\Ports", COM7 = a Unix device) maps
// it to the pseudo-terminal: at its next start Wine links "dosdevices\com7" to the device and
// registers the port in the device map, as a driver would for a real one.
class WindowsSerial : public test::WineFixture {
protected:
    void SetUp() override {
        test::WineFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        ASSERT_EQ(program().wine_tool({"reg", "add", k_wine_ports, "/v", "COM7", "/d",
                                       m_printer.device_name(), "/f"}),
                  0);
        test::WineProgram::restart_wine();
    }

    void TearDown() override {
        if (IsSkipped()) {
            return;
        }
        program().wine_tool({"reg", "delete", k_wine_ports, "/v", "COM7", "/f"});
        fs::remove(test::WineProgram::prefix() / "dosdevices" / "com7");
        test::WineProgram::restart_wine();
    }

    static constexpr const char* k_wine_ports = "HKLM\\Software\\Wine\\Ports";
    test::PseudoTerminal m_printer;
};

TEST_F(WindowsSerial, ListsThePortAndSendsTheFrameAt9600) {
    Json ports = answer("list_serial_ports");
    EXPECT_NE(std::find(ports.begin(), ports.end(), "COM7"), ports.end()) << ports.dump();

    const std::string expected =
        "\x1B\x40" + std::string("Caf\xC3\xA9 \x1B\x61\x01") + k_thermal_frame_end;
    // Wine takes seconds to start; the terminal keeps what the program wrote until it is read.
    EXPECT_EQ(
        answer("print_thermal_receipt", {{"portName", "COM7"}, {"content", "Café \x1B\x61\x01"}}),
        nullptr);
    EXPECT_EQ(m_printer.read(expected.size()), expected);
    EXPECT_EQ(m_printer.device_speed(), B9600);

    std::string missing = error("print_thermal_receipt", {{"portName", "COM42"}, {"content", "x"}});
    EXPECT_TRUE(missing.starts_with("Não consegui abrir a porta serial \"COM42\": ")) << missing;
    EXPECT_TRUE(missing.ends_with("(os error 2)")) << missing;
}

} // namespace
} // namespace gastrovia
