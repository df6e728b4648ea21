/*
 * Turns a box-drawn table back into text: it strips the frame characters one at a time, then drops
 * each "┨" together with its line break and turns each "│" into a tab.
 */
#include "convert/table_to_text.h"

#include "text/compare.h"

namespace moravel {

namespace {
// Removed one after the other, in this order.
constexpr std::u16string_view kRemoved = u"┏━┯┓┠─┼┴┬┗┷┛├┤┃";
}  // namespace

bool isBoxTableSelection(std::u16string_view selection)
{
    return containsText(selection, u"┏", CompareMode::Text) && containsText(selection, u"┛", CompareMode::Text);
}

std::u16string table2text(std::u16string_view selection)
{
    std::u16string out(selection);
    for (char16_t c : kRemoved)
        out = replaceAll(out, std::u16string_view(&c, 1), u"", CompareMode::Text);
    // This runs after the removals because "┨" and "│" are not in kRemoved.
    out = replaceAll(out, u"┨\r\n", u"", CompareMode::Text);
    return replaceAll(out, u"│", u"\t", CompareMode::Text);
}

}  // namespace moravel
