#include "command_fixture.h"
#include "printing/receipt_printing.h"

#include <fcntl.h>
#include <future>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace gastrovia {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal pair: the host writes to the device end, the test reads the other end
// the way a printer on a serial cable would.
class PseudoTerminal {
public:
    PseudoTerminal() {
        char name[128] = {};
        if (openpty(&m_controller, &m_device, name, nullptr, nullptr) != 0) {
            throw std::runtime_error("openpty failed");
        }
        m_name = name;
    }
    ~PseudoTerminal() {
        ::close(m_controller);
        ::close(m_device);
    }
    const std::string& device_name() const { return m_name; }

    // Reads until `count` bytes arrived or nothing came for a second.
    std::string read(std::size_t count) const {
        std::string bytes;
        char buffer[4096];
        while (bytes.size() < count) {
            pollfd watch{m_controller, POLLIN, 0};
            if (::poll(&watch, 1, 1000) <= 0) {
                break;
            }
            auto got = ::read(m_controller, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
        return bytes;
    }

    speed_t device_speed() const {
        termios settings{};
        tcgetattr(m_device, &settings);
        return cfgetospeed(&settings);
    }

private:
    int m_controller = -1;
    int m_device = -1;
    std::string m_name;
};

using SerialPrinting = test::CommandFixture;

TEST_F(SerialPrinting, SendsTheFrameWithTheBodyAsUtf8) {
    PseudoTerminal printer;
    const std::string expected = std::string("\x1B\x40", 2) + "Caf\xC3\xA9 \x1B\x61\x01" +
                                 std::string("\x0A\x0A\x0A\x1D\x56\x42\x00", 7);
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
    PseudoTerminal printer;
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
