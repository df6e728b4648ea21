#include "table/fixed_width_table.h"

#include <algorithm>

#include "layout/cell_stream.h"
#include "table/decimal_sum.h"
#include "text/code_points.h"
#include "text/gbk.h"
#include "text/lines.h"

namespace moravel {

namespace {

using grid::cappedProduct;

// Box characters of a cell: its one-column characters in pairs (an odd one
// counts as a pair) plus its two-column characters; and whether the
// one-column count is odd.
struct CellBoxes {
    std::size_t boxes;
    bool odd;
};

CellBoxes boxesOf(std::u16string_view cell)
{
    std::size_t narrow = 0, wide = 0;
    for (char16_t c : cell)
        (gbWidth(c) == 1 ? narrow : wide) += 1;
    return {(narrow + 1) / 2 + wide, narrow % 2 == 1};
}

struct Borders {
    std::u16string top, separator, bottom;
};

Borders borders(std::u16string_view firstLine, std::span<const FixedWidthField> fields)
{
    Borders b{u"┏", u"┠", u"┗"};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::size_t n = boxesOf(fieldText(firstLine, fields[i])).boxes;
        b.top.append(n, u'━');
        b.separator.append(n, u'─');
        b.bottom.append(n, u'━');
        const bool last = i + 1 == fields.size();
        b.top += last ? u"┓\r\n" : u"┯";
        b.separator += last ? u"┨\r\n" : u"┼";
        b.bottom += last ? u"┛\r\n" : u"┷";
    }
    return b;
}

// Spaces a cell gets: one when its one-column count is odd, then as many
// as twice its box width falls short of the field width.
unsigned long long padding(const CellBoxes& b, const FixedWidthField& f)
{
    const unsigned long long width = static_cast<unsigned long long>(f.width);
    return (b.odd ? 1 : 0) + (2 * b.boxes < width ? width - 2 * b.boxes : 0);
}

// True when the table's rows (without the sum lines, a few digits) would
// take more than `cap` code units.
bool tableUnitsOver(const std::vector<std::u16string_view>& lines, const std::vector<FixedWidthField>& fields,
                    const Borders& frame, unsigned long long cap)
{
    // A cell never takes more than its width, the second half of a pair its
    // end cuts, one space and the line after it.
    unsigned long long rowBound = 3 + frame.separator.size();
    for (const FixedWidthField& f : fields)
        rowBound = std::min(rowBound + static_cast<unsigned long long>(f.width) + 3, cap + 1);
    if (cappedProduct(lines.size(), rowBound, cap) + frame.top.size() <= cap)
        return false;
    unsigned long long units = frame.top.size();
    for (std::u16string_view line : lines) {
        units += 3 + frame.separator.size();
        for (const FixedWidthField& f : fields) {
            const std::u16string_view cell = fieldText(line, f);
            units += cell.size() + 1 + padding(boxesOf(cell), f);
            if (units > cap)
                return true;
        }
    }
    return false;
}

}  // namespace

std::u16string_view fieldText(std::u16string_view line, const FixedWidthField& field)
{
    if (field.start < 1 || field.width < 1 || static_cast<unsigned long long>(field.start) > line.size())
        return {};
    const std::size_t start = std::size_t(field.start - 1);
    const std::size_t end =
        start + std::size_t(std::min<unsigned long long>(static_cast<unsigned long long>(field.width),
                                                         line.size() - start));
    // A pair cut by the field's start belongs to the field before; one cut
    // by its end belongs to this one.
    const std::size_t from = pairEndAt(line, start);
    const std::size_t to = std::max(from, pairEndAt(line, end));
    return line.substr(from, to - from);
}

FixedWidthTable gdgd(std::u16string_view text, std::span<const FixedWidthField> allFields)
{
    std::vector<FixedWidthField> fields;
    std::vector<std::size_t> listPosition;  // each usable field's place in the list
    for (std::size_t i = 0; i < allFields.size(); ++i)
        if (allFields[i].start >= 1 && allFields[i].width >= 0) {
            fields.push_back(allFields[i]);
            listPosition.push_back(i);
        }
    FixedWidthTable result;
    result.sums.resize(allFields.size());
    const std::vector<std::u16string_view> lines = splitLineViews(text);
    if (fields.empty() || lines.empty())
        return result;

    std::vector<DecimalSum> sums(fields.size());
    const Borders frame = borders(lines.front(), fields);
    const std::size_t cap = kMaxTextUnits;
    auto refuse = [&result] {
        result = {};
        result.message = std::u16string(kFixedWidthTooLargeMessage);
        return result;
    };

    // The size is known before building: a quick bound first, the exact
    // count only when that bound is over the cap.
    if (tableUnitsOver(lines, fields, frame, cap))
        return refuse();

    std::u16string& out = result.text;
    out += frame.top;
    std::u16string cell;
    for (std::size_t row = 0; row < lines.size(); ++row) {
        out += u'┃';
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const FixedWidthField& f = fields[i];
            cell.assign(fieldText(lines[row], f));
            const CellBoxes b = boxesOf(cell);
            cell.append(std::size_t(padding(b, f)), u' ');
            if (f.summed) {
                const std::u16string_view number = trimView(cell);
                sums[i].add(number);
                // Right-aligned: the spaces the trim took go in front.
                out.append(cell.size() - number.size(), u' ');
                out += number;
            } else {
                out += cell;
            }
            out += i + 1 == fields.size() ? u"┃\r\n" : u"│";
        }
        out += row + 1 == lines.size() ? frame.bottom : frame.separator;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].summed)
            continue;
        const std::u16string sum = sums[i].text();
        result.sums[listPosition[i]] = sum;
        out += u" 第 ";
        for (char c : std::to_string(listPosition[i] + 1))
            out += char16_t(c);
        out += u" 列之和为：";
        out += sum;
        out += kCrLf;
    }
    return result;
}

}  // namespace moravel
