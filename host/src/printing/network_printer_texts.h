/*
 * Builds the Portuguese sentences a network print fails with; each function only joins its
 * arguments into a fixed sentence, so every platform reports the same wording.
 */
#pragma once

#include <string>

namespace gastrovia::network_printer_text {

// The sentences a network print fails with, the same on every platform. `where` is
// "address:port".

inline std::string invalid_address(const std::string& address) {
    // The address is quoted exactly as received, and an example IP shows the expected form.
    return "Endereço IP inválido: \"" + address +
           "\". Informe o IP da impressora, por exemplo 192.168.0.50.";
}

inline std::string no_socket(const std::string& detail) {
    return "Não consegui abrir uma conexão de rede: " + detail;
}

inline std::string connect_failed(const std::string& where, const std::string& detail) {
    return "Não consegui conectar à impressora em " + where + ": " + detail;
}

// std::to_string prints whole seconds, so callers convert the time-out before passing it.
inline std::string no_answer(const std::string& where, long long seconds) {
    return "A impressora em " + where + " não respondeu em " + std::to_string(seconds) +
           " segundos. Confira se ela está ligada e na mesma rede.";
}

inline std::string stopped_receiving(const std::string& where) {
    return "Falhou ao enviar o cupom para " + where + ": a impressora parou de receber dados.";
}

inline std::string send_failed(const std::string& where, const std::string& detail) {
    return "Falhou ao enviar o cupom para " + where + ": " + detail;
}

} // namespace gastrovia::network_printer_text
