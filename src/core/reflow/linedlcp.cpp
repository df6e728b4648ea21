#include "reflow/linedlcp.h"

#include "reflow/replace_passes.h"

namespace moravel {

using namespace reflow;

std::u16string linedlcp(std::u16string_view text)
{
    constexpr auto kText = CompareMode::Text;
    std::u16string t(text);
    protectWordSpaces(t);
    markNumberedLines(t);
    replaceIn(t, u"\u3000", u" ", kText);
    replaceIn(t, u"\r\n ", u"\r\n\r\n ", kText);
    replaceIn(t, u" ", u"", kText);
    restoreWordSpaces(t);
    while (containsText(t, u"\r\n\r\n\r\n", kText))
        replaceIn(t, u"\r\n\r\n\r\n", u"\r\n\r\n", kText);
    replaceIn(t, u"\r\n\r\n", std::u16string(1, kBreakMark), kText);
    replaceIn(t, u"\r\n", u"", kText);
    replaceIn(t, std::u16string(1, kBreakMark), expandedBreakMark(), CompareMode::Exact);
    return std::u16string(kIndent) + t;
}

}  // namespace moravel
