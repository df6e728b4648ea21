// Every table command and Table-menu plan on arbitrary selections of
// table-like text: no crash, no hang, and every planned edit lies inside the
// text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "table/auto_table.h"
#include "table/column_commands.h"
#include "table/merge_split.h"
#include "table/row_line_commands.h"
#include "table/selection_geometry.h"
#include "table/table_menu.h"

namespace {

// Bytes pick pieces of table text, so that most inputs look like tables.
const std::u16string_view kPieces[] = {
    u"┏", u"┓", u"┗", u"┛", u"━", u"┃", u"┯", u"┷", u"┠", u"┨", u"─", u"│", u"┼", u"┬", u"┴",
    u"├", u"┤", u"┌", u"┐", u"└", u"┘", u"‖", u"\u3000", u" ", u"  ", u"\r\n", u"\r", u"\n", u"a",
    u"中", u"\U0001F600", u"\xD800", u"\xDC00", u"\u0E01", u"?", u"┃    │    ┃\r\n", u"┠──┼──┨\r\n",
    u"┏━━┯━━┓\r\n", u"┗━━┷━━┛",
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace moravel;
    if (size < 5)
        return 0;
    const long long selStart = static_cast<long long>(data[0]) * 4 - 8;
    const long long selLength = static_cast<long long>(data[1]) * 4 + (data[2] & 3) - 8;
    const int index = data[3] % 18 - 1;
    std::u16string text;
    for (std::size_t i = 4; i < size; ++i)
        text += kPieces[data[i] % std::size(kPieces)];

    const std::u16string_view sel = selectedText(text, selStart, selLength);
    using Command = std::u16string (*)(std::u16string_view);
    for (Command c : {biao1, biao2, biao3, biao4, biao5, biao6, biao7, biao8, biao10})
        (void)c(sel);

    (void)extendNarrowSelection(text, selStart, selLength);
    (void)pickSeparatorLine(text, selStart, selLength);
    (void)pickWholeTable(text, selStart, selLength);
    if (auto e = planTableEdit(index, text, selStart, selLength)) {
        if (e->start < 0 || e->length < 0 || e->start + e->length > static_cast<long long>(text.size()))
            __builtin_trap();
    }
    (void)selectionGeometry(text, selStart, selLength);
    (void)excel(data[0] % 6, data[1] % 6, data[2] % 4, data[3] % 4);
    return 0;
}
