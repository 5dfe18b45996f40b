#pragma once

#include <string>

namespace gastrovia::test {

// How every thermal job ends: three line feeds, then the partial cut.
inline const std::string k_thermal_frame_end("\x0A\x0A\x0A\x1D\x56\x42\x00", 7);

// A raw thermal job for a spooler queue and the body the printer must get between the reset
// ("ESC @") and the frame's end: code page 850, "?" for what it lacks, control bytes as sent.
struct RawThermalJob {
    const char* command;
    const char* content;
    std::string body;
};

// The same jobs go through CUPS on Linux and through Wine's spooler on Windows.
inline const RawThermalJob k_raw_thermal_jobs[] = {
    {"print_thermal_usb", "", ""},
    {"print_thermal_raw", "Café é 🍕\n\x1B\x61\x01", "Caf\x82 \x82 ?\n\x1B\x61\x01"},
};

} // namespace gastrovia::test
