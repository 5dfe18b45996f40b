#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace gastrovia {

// Page geometry of a system printer in its device units.
struct TextPageLayout {
    int line_height = 20;
    int page_height = 0; // 0 or less: the driver reported none, everything goes on one page
    int first_line_y = 0;
};

// Six lines per inch, or 20 units when the driver reports no usable resolution.
int line_height_for_resolution(int vertical_dots_per_inch);

// Splits a receipt into printed lines: at each line feed, dropping a carriage return just before
// it; the empty piece after a final line feed is not a line, but empty lines inside count.
std::vector<std::string> split_print_lines(std::string_view content);

// Groups lines into pages: a page ends when one more line would pass the page height.
std::vector<std::vector<std::string>> paginate(const std::vector<std::string>& lines,
                                               const TextPageLayout& layout);

// A plain-text document of the pages: each line ends with a line feed, pages are separated by a
// form feed (how a text job asks the printer for a new sheet).
std::string text_document(const std::vector<std::vector<std::string>>& pages);

} // namespace gastrovia
