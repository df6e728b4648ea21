/*
 * Works out what a locked-table insertion replaces after the caret, and makes the blanks that
 * stand in for removed text. An insertion is refused when the text it would cover holds a vertical
 * table line.
 */
#include "edit/locked_edit.h"

#include <algorithm>

#include "text/code_points.h"
#include "text/gbk.h"

namespace moravel {

std::u16string blanksFor(std::u16string_view removed) { return std::u16string(std::size_t(gbLen(removed)), u' '); }

bool holdsVerticalLine(std::u16string_view s) { return s.find_first_of(u"│┃") != std::u16string_view::npos; }

LockedInsertion lockedInsertion(std::u16string_view fromSelStart, std::int32_t selLength, std::u16string_view insert)
{
    LockedInsertion r;
    if (selLength > 0) {
        // A selection longer than the text given is cut to the text's end.
        r.selLength = std::min<std::int32_t>(selLength, std::int32_t(fromSelStart.size()));
    } else {
        const std::size_t width = std::size_t(gbLen(insert));
        const std::u16string_view ahead = fromSelStart.substr(0, std::min(width, fromSelStart.size()));
        // The overwrite stops at the first CR or LF. When there is none, find_first_of gives npos,
        // so the min keeps ahead.size(). For example, an insert 4 columns wide over "ab\r\nc"
        // takes 2.
        r.selLength = std::int32_t(std::min(ahead.size(), ahead.find_first_of(u"\r\n")));
        // A character outside the BMP is taken whole.
        r.selLength = std::int32_t(pairEndAt(fromSelStart, std::size_t(r.selLength)));
    }
    r.refused = holdsVerticalLine(fromSelStart.substr(0, std::size_t(r.selLength)));
    return r;
}

}  // namespace moravel
