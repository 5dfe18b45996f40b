/*
 * Checks print_thermal_receipt on a pseudo terminal used as the printer's port. It compares the
 * bytes received and the 9600 line speed, the errors for ports that cannot be opened, and the
 * time-out text when nobody reads the other end.
 */
#include "command_fixture.h"
#include "printing/receipt_printing.h"
#include "pseudo_terminal.h"

#include <future>

namespace gastrovia {
namespace {

using namespace std::chrono_literals;

using SerialPrinting = test::CommandFixture;

TEST_F(SerialPrinting, SendsTheFrameWithTheBodyAsUtf8) {
    test::PseudoTerminal printer;
    // Unlike network printing, the body passes through as UTF-8, and the escape bytes inside the
    // content are kept unchanged.
    const std::string expected = std::string("\x1B\x40", 2) + "Caf\xC3\xA9 \x1B\x61\x01" +
                                 std::string("\x0A\x0A\x0A\x1D\x56\x42\x00", 7);
    // Reading starts before the command because, as the last test shows, writes stall once nobody
    // reads the other end.
    auto reader = std::async(std::launch::async, [&] { return printer.read(expected.size()); });
    EXPECT_EQ(answer("print_thermal_receipt",
                     {{"portName", printer.device_name()}, {"content", "Café \x1B\x61\x01"}}),
              nullptr);
    EXPECT_EQ(reader.get(), expected);
    EXPECT_EQ(printer.device_speed(), B9600);
}

TEST_F(SerialPrinting, APortThatCannotBeOpenedIsNamed) {
    struct Case {
        const char* port;
        const char* expected;
    };
    // An empty port name still reaches the open call and fails like a device that does not exist.
    const Case cases[] = {
        {"", "Não consegui abrir a porta serial \"\": No such file or directory (os error 2)"},
        {"/dev/ttyNOPE9",
         "Não consegui abrir a porta serial \"/dev/ttyNOPE9\": No such file or directory (os "
         "error 2)"},
    };
    for (const auto& test_case : cases) {
        EXPECT_EQ(error("print_thermal_receipt", {{"portName", test_case.port}, {"content", "x"}}),
                  test_case.expected);
    }
}

TEST(SerialTimeout, APrinterThatStopsReadingEndsInTheTimeOutText) {
    test::PseudoTerminal printer;
    // A 200 ms timeout, which the error text then names.
    PosixSerialPorts ports("/sys/class/tty", 200ms);
    // Far more than the terminal buffers hold while nobody reads the other end.
    const std::string receipt(4 * 1024 * 1024, 'x');
    auto printed = print_thermal_serial(ports, printer.device_name(), receipt);
    ASSERT_FALSE(printed.ok());
    EXPECT_EQ(printed.error(), "A porta serial não respondeu em 200 ms (tempo esgotado). "
                               "Confira se a impressora está ligada e conectada.");
}

} // namespace
} // namespace gastrovia
