/*
 * Pins the text-printing helpers: splitting content into lines, the line height derived from a
 * resolution, pagination by a vertical layout, and joining pages into one text document.
 */
#include "printing/text_pages.h"

#include <gtest/gtest.h>

namespace gastrovia {
namespace {

using Lines = std::vector<std::string>;

TEST(TextPages, SplitsAtLineFeedsLikeAPrinterWould) {
    struct Case {
        const char* content;
        Lines expected;
    };
    // Only a line feed ends a line. A CR just before it is dropped, a lone CR stays inside the
    // line, and a final line feed adds no empty line after it.
    const Case cases[] = {
        {"", {}},
        {"\n\n", {"", ""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\rb\n", {"a\rb"}},
    };
    for (const auto& test_case : cases) {
        EXPECT_EQ(split_print_lines(test_case.content), test_case.expected) << test_case.content;
    }
}

TEST(TextPages, LineHeightIsASixthOfAnInch) {
    // The height is a sixth of an inch in dots: 600/6 = 100 and 72/6 = 12. A resolution of 0 falls
    // back to 20.
    EXPECT_EQ(line_height_for_resolution(600), 100);
    EXPECT_EQ(line_height_for_resolution(72), 12);
    EXPECT_EQ(line_height_for_resolution(0), 20);
}

TEST(TextPages, StartsANewPageWhenTheNextLineWouldNotFit) {
    Lines five{"1", "2", "3", "4", "5"};
    // Lines at y = 10, 20, 30: after the third, 40 + 10 passes 45.
    auto pages = paginate(five, TextPageLayout{10, 45, 10});
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], (Lines{"1", "2", "3"}));
    EXPECT_EQ(pages[1], (Lines{"4", "5"}));
    EXPECT_EQ(paginate(five, TextPageLayout{10, 0, 0}).size(), 1u);
    EXPECT_TRUE(paginate({}, TextPageLayout{}).empty());
}

TEST(TextPages, DocumentsSeparatePagesWithFormFeeds) {
    EXPECT_EQ(text_document({{"1", "2", "3"}, {"", "5"}}), "1\n2\n3\n\f\n5\n");
    EXPECT_EQ(text_document({}), "");
}

} // namespace
} // namespace gastrovia
