/*
 * Draws the auto table in two stages. First it builds four template lines (top border, content
 * line, separator and bottom border) column by column. Then it stacks them: the top line once,
 * each row's content line rowSpacing times, and after each row a separator, or the bottom border
 * after the last row. autoTableInsertion puts the selected text and CR LF before excel's result
 * and passes a refusal through as nullopt.
 */
#include "table/auto_table.h"

namespace moravel {

std::optional<std::u16string> excel(long long rows, long long cols, long long rowSpacing,
                                    long long colSpacing)
{
    if (rows < 1 || cols < 1 || rowSpacing < 1 || colSpacing < 1)
        return std::nullopt;
    // Size check in floating point: the product of four counts can overflow.
    const double lines = double(rows) * double(rowSpacing + 1) + 1;
    // The content line is the longest template: its left border, 2 * colSpacing + 1 units per
    // column, and CR LF. For cols = 2 and colSpacing = 1 that is 1 + 6 + 2 = 9 units, as in "┃  │
    // ┃" plus CR LF.
    const double unitsPerLine = 1 + double(cols) * double(2 * colSpacing + 1) + 2;
    if (lines * unitsPerLine > double(kMaxTextUnits))
        return std::nullopt;

    // ch is 1-based, so its numbers match the order given for kAutoTableChars: ch(1) is top-left
    // and ch(13) the right tee.
    const auto ch = [](int i) { return kAutoTableChars[std::size_t(i - 1)]; };
    std::u16string top(1, ch(1)), content(1, ch(5)), separator(1, ch(12)), bottom(1, ch(3));
    for (long long k = 1; k <= cols; ++k) {
        for (long long i = 0; i < colSpacing; ++i) {
            top += ch(7);
            content += u"  ";
            separator += ch(8);
            bottom += ch(7);
        }
        // Only the last column closes with the right corner, outer vertical or right tee; every
        // other column ends on a tee, inner vertical or cross.
        const bool last = k == cols;
        top += last ? ch(2) : ch(10);
        content += last ? ch(5) : ch(6);
        separator += last ? ch(13) : ch(9);
        bottom += last ? ch(4) : ch(11);
    }

    std::u16string table;
    // Every line is counted at the content line's length, so this is an upper bound and the string
    // does not grow again.
    table.reserve(std::size_t(lines * unitsPerLine));
    table += top;
    table += u"\r\n";
    for (long long j = 1; j <= rows; ++j) {
        for (long long i = 0; i < rowSpacing; ++i) {
            table += content;
            table += u"\r\n";
        }
        // For rows = 2 and rowSpacing = 1 this gives top, content, separator, content, bottom: 5
        // lines, matching rows * (rowSpacing + 1) + 1.
        table += j < rows ? separator : bottom;
        table += u"\r\n";
    }
    return table;
}

std::optional<std::u16string> autoTableInsertion(std::u16string_view selText, long long rows,
                                                 long long cols, long long rowSpacing,
                                                 long long colSpacing)
{
    auto table = excel(rows, cols, rowSpacing, colSpacing);
    if (!table)
        return std::nullopt;
    std::u16string out;
    out.reserve(selText.size() + 2 + table->size());
    out += selText;
    out += u"\r\n";
    out += *table;
    return out;
}

}  // namespace moravel
