/*
 * Checks the spooler printing commands against a private CUPS daemon. list_printers answers its
 * queue names, and the raw thermal commands deliver the framed body. print_to_system_printer
 * delivers text with line endings converted, and blank or unknown printer names give specific
 * errors.
 */
#include "command_fixture.h"
#include "cups_test_server.h"
#include "raw_thermal_jobs.h"
#include "tcp_listener.h"

namespace gastrovia {
namespace {

// Jobs go through a private cupsd to raw queues whose device is a listener of the test.
class SpoolerPrinting : public test::CommandFixture {
protected:
    // Each test gets its own daemon in a new folder, so the queue list starts empty.
    test::CupsTestServer m_cups;
};

TEST_F(SpoolerPrinting, ListsTheQueues) {
    EXPECT_EQ(answer("list_printers"), Json::array());
    // These queues are only listed, never printed to, so their port is not used.
    m_cups.add_raw_queue("Cozinha", 9);
    m_cups.add_raw_queue("Balcao", 9);
    // Balcao comes first although it was added second.
    EXPECT_EQ(answer("list_printers"), Json::array({"Balcao", "Cozinha"}));
}

TEST_F(SpoolerPrinting, RawJobsCarryTheFrameAndCodePage850) {
    for (const auto& job : test::k_raw_thermal_jobs) {
        test::TcpListener printer;
        // Adding the same name again points the queue at this job's new listener.
        m_cups.add_raw_queue("Termica", printer.port());
        EXPECT_EQ(answer(job.command, {{"printerName", "Termica"}, {"content", job.content}}),
                  nullptr);
        EXPECT_EQ(printer.received(), "\x1B\x40" + job.body + test::k_thermal_frame_end)
            << job.command << "\n"
            << m_cups.log();
    }
}

TEST_F(SpoolerPrinting, TextJobsArriveAsLinesWithoutCarriageReturns) {
    test::TcpListener printer;
    m_cups.add_raw_queue("Escritorio", printer.port());
    EXPECT_EQ(answer("print_to_system_printer",
                     {{"printerName", "Escritorio"}, {"content", "Pedido 12\r\n\r\nTotal\r\n"}}),
              nullptr);
    // Each CRLF arrives as a single LF.
    EXPECT_EQ(printer.received(), "Pedido 12\n\nTotal\n") << m_cups.log();
}

TEST_F(SpoolerPrinting, AnEmptyTextIsADocumentWithoutPages) {
    test::TcpListener printer;
    m_cups.add_raw_queue("Escritorio", printer.port());
    // Only the command's success is checked, not what reaches the listener.
    EXPECT_EQ(answer("print_to_system_printer", {{"printerName", "Escritorio"}, {"content", ""}}),
              nullptr)
        << m_cups.log();
}

TEST_F(SpoolerPrinting, RefusesBlankAndUnknownPrinters) {
    for (const char* command : {"print_thermal_usb", "print_to_system_printer"}) {
        // Whitespace-only names count as blank for both commands.
        EXPECT_EQ(error(command, {{"printerName", "   "}, {"content", "x"}}),
                  "Nenhuma impressora escolhida.");
    }
    auto raw = error("print_thermal_usb", {{"printerName", "Sumida"}, {"content", "x"}});
    EXPECT_TRUE(raw.starts_with("Não consegui abrir a impressora \"Sumida\": ")) << raw;
    EXPECT_EQ(error("print_to_system_printer", {{"printerName", "Sumida"}, {"content", "x"}}),
              "Não consegui falar com o driver da impressora \"Sumida\".");
}

} // namespace
} // namespace gastrovia
