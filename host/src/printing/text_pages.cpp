/*
 * Turns receipt text into printable pages: the content is split into lines, the lines are grouped
 * by the printer's line and page heights, and the pages are joined into one text.
 */
#include "text_pages.h"

namespace gastrovia {

int line_height_for_resolution(int vertical_dots_per_inch) {
    // At 300 dpi a line is 50 units; zero or negative resolutions fall back to 20.
    return vertical_dots_per_inch > 0 ? vertical_dots_per_inch / 6 : 20;
}

std::vector<std::string> split_print_lines(std::string_view content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        auto end = content.find('\n', start);
        if (end == std::string_view::npos) {
            lines.emplace_back(content.substr(start));
            break;
        }
        auto line = content.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // For "a\r\n\nb" this yields "a", "" and "b"; empty content yields no lines.
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}

std::vector<std::vector<std::string>> paginate(const std::vector<std::string>& lines,
                                               const TextPageLayout& layout) {
    std::vector<std::vector<std::string>> pages;
    bool page_open = false;
    int y = 0;
    for (const auto& line : lines) {
        // A page opens only when a line needs it, so no lines give no pages and no empty page
        // trails.
        if (!page_open) {
            pages.emplace_back();
            page_open = true;
            y = layout.first_line_y;
        }
        pages.back().push_back(line);
        y += layout.line_height;
        // With first_line_y 10, line_height 20 and page_height 100, y reaches 30, 50, 70, 90; at
        // 90 one more line would reach 110, so four lines fit.
        if (layout.page_height > 0 && y + layout.line_height > layout.page_height) {
            page_open = false;
        }
    }
    return pages;
}

std::string text_document(const std::vector<std::vector<std::string>>& pages) {
    std::string document;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // Form feeds go only between pages, never after the last.
        if (page > 0) {
            document += '\f';
        }
        for (const auto& line : pages[page]) {
            document += line;
            document += '\n';
        }
    }
    return document;
}

} // namespace gastrovia
