/*
 * Words a serial time-out: 2000 ms becomes "2 segundos", while 1500 ms stays "1500 ms".
 */
#include "printing/serial_ports.h"

namespace gastrovia {

std::string serial_timeout_text(std::chrono::milliseconds timeout) {
    auto duration = timeout.count() % 1000 == 0
                        ? std::to_string(timeout.count() / 1000) + " segundos"
                        : std::to_string(timeout.count()) + " ms";
    return "A porta serial não respondeu em " + duration +
           " (tempo esgotado). Confira se a impressora está ligada e conectada.";
}

} // namespace gastrovia
