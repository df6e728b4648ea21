// One-key smart reflow: text broken into short lines becomes paragraphs,
// each one line with a four-space indent, separated by one empty line.
#pragma once

#include <string>
#include <string_view>

namespace moravel {

// Paragraphs start after empty or all-space lines, at lines indented with a
// space (except one half-width space before an ASCII letter) and at lines
// beginning with a numeral starter; every other line break is removed, and
// spaces are deleted except one before an ASCII letter. Total; "" gives the
// indent alone.
std::u16string linedlcp(std::u16string_view text);

}  // namespace moravel
