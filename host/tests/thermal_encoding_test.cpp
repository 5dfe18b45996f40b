/*
 * Pins the byte-level output for thermal printers: UTF-8 text converted to code page 850, and the
 * fixed bytes a frame puts before and after its body.
 */
#include "printing/code_page_850.h"
#include "printing/thermal_frame.h"

#include <gtest/gtest.h>

namespace gastrovia {
namespace {

TEST(CodePage850, ConvertsPortugueseTextAndReplacesTheRest) {
    struct Case {
        const char* text;
        std::string expected;
    };
    // Each mapped character becomes a single byte. Anything outside the table, such as an emoji,
    // the euro sign or a lone UTF-8 lead byte, becomes one question mark.
    const Case cases[] = {
        {"abc 123", "abc 123"},
        {"é", "\x82"},
        {"Pão", "P\xC6o"},
        {"AÇÚCAR ção", "A\x80\xE9"
                       "CAR \x87\xC6o"},
        {"½ £ ±", "\xAB \x9C \xF1"},
        {"pizza 🍕!", "pizza ?!"},
        {"€", "?"},
        {"\xC3", "?"},
    };
    for (const auto& test_case : cases) {
        EXPECT_EQ(utf8_to_code_page_850(test_case.text), test_case.expected) << test_case.text;
    }
}

TEST(CodePage850, KeepsEscPosSequencesBelow0x80Unchanged) {
    std::string qr("\x1B\x61\x01\x1D\x28\x6B\x04\x00\x31\x41\x32\x00", 12);
    EXPECT_EQ(utf8_to_code_page_850(qr), qr);
}

TEST(ThermalFrame, WrapsTheBodyInResetFeedAndCut) {
    EXPECT_EQ(ThermalFrame::whole(""), std::string("\x1B\x40\x0A\x0A\x0A\x1D\x56\x42\x00", 9));
    EXPECT_EQ(ThermalFrame::whole("oi"), std::string("\x1B\x40oi\x0A\x0A\x0A\x1D\x56\x42\x00", 11));
}

} // namespace
} // namespace gastrovia
