// digcp, spcp, addline, addSpace: whole-text line-break functions.
#include "reflow/replace_passes.h"
#include "reflow/tidy.h"

namespace moravel {

using namespace reflow;

std::u16string digcp(std::u16string_view text)
{
    std::u16string t(text);
    markNumberedLines(t);
    return t;
}

std::u16string spcp(std::u16string_view text)
{
    constexpr auto kText = CompareMode::Text;
    std::u16string t(text);
    replaceIn(t, u"\r\n ", u"\r\n\r\n ", kText);
    replaceIn(t, u"\r\n\r\n", std::u16string(1, kBreakMark), kText);
    replaceIn(t, u"\r\n", u"", kText);
    replaceIn(t, std::u16string(1, kBreakMark), expandedBreakMark(), CompareMode::Exact);
    return t;
}

std::u16string addline(std::u16string_view text)
{
    return replaceAll(text, u"\r\n", u"\r\n\r\n", CompareMode::Text);
}

std::u16string addSpace(std::u16string_view text)
{
    return replaceAll(text, u"\r\n", u"\r\n    ", CompareMode::Text);
}

}  // namespace moravel
