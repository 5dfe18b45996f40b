/*
 * Checks print_thermal_network against a local TCP listener. It compares the bytes that arrive for
 * a given content, and the error texts for a host name, a blank address, an out-of-range port and
 * a refused connection.
 */
#include "command_fixture.h"
#include "tcp_listener.h"

namespace gastrovia {
namespace {

using NetworkPrinting = test::CommandFixture;

TEST_F(NetworkPrinting, SendsTheFrameInCodePage850) {
    test::TcpListener printer;
    EXPECT_EQ(answer("print_thermal_network",
                     {{"ip", "127.0.0.1"}, {"port", printer.port()}, {"content", "Pão 🍕\n"}}),
              nullptr);
    // The explicit length of 15 keeps the final zero byte, which a string built from a plain
    // character pointer would drop; the emoji arrives as a single question mark.
    EXPECT_EQ(printer.received(),
              std::string("\x1B\x40P\xC6o ?\n\x0A\x0A\x0A\x1D\x56\x42\x00", 15));
}

TEST_F(NetworkPrinting, ExplainsWhatWentWrong) {
    test::TcpListener closed_soon;
    // Takes whichever of ports 1 and 2 the listener does not hold, expecting nothing to listen
    // there so the connection is refused.
    const auto unused_port = closed_soon.port() == 1 ? 2 : 1;
    struct Case {
        Json arguments;
        std::string expected_start;
    };
    const Case cases[] = {
        {{{"ip", "impressora.local"}, {"content", "x"}},
         "Endereço IP inválido: \"impressora.local\". Informe o IP da impressora"},
        {{{"ip", "  "}, {"content", "x"}}, "Informe o endereço IP da impressora."},
        {{{"ip", "127.0.0.1"}, {"port", 70000}, {"content", "x"}},
         "Porta de rede inválida: 70000. Use um número de 1 a 65535 (em geral 9100)."},
        {{{"ip", "127.0.0.1"}, {"port", unused_port}, {"content", "x"}},
         "Não consegui conectar à impressora em 127.0.0.1:" + std::to_string(unused_port) +
             ": Connection refused (os error 111)"},
    };
    for (const auto& test_case : cases) {
        auto text = error("print_thermal_network", test_case.arguments);
        EXPECT_TRUE(text.starts_with(test_case.expected_start)) << text;
    }
}

} // namespace
} // namespace gastrovia
