// Sorting items without duplicates: items are the lines of the text, the
// rows of a box-drawn table, or the pieces of a one-line text cut at a
// delimiter the user gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace moravel {

// The delimiter question, asked when the text holds no CR LF.
inline constexpr std::u16string_view kSortDelimiterPrompt = u"  你选定的文字不是多行的，请输入文字排序分隔符!";
inline constexpr std::u16string_view kSortDelimiterTitle = u"输入排序分隔符";
inline constexpr std::u16string_view kSortDelimiterDefault = u"，";

// True when sorttxt needs the delimiter answer (the text holds no CR LF).
bool sortNeedsDelimiter(std::u16string_view text);

// Sorts the items case-insensitively by GBK code (see collation.h) and
// drops every item that an item already kept begins with (so equal items
// and beginnings of earlier items go; an empty item survives only first).
//
// - Text with a CR LF that holds "┠" and a later "┨": table rows. The first
//   separator line (from the first "┠" to the next "┨") cuts the text into
//   rows; each row loses its CR LFs; the sorted rows are joined by CR LF,
//   the separator line and CR LF, and end with CR LF.
// - Other text with a CR LF: its lines, joined by CR LF.
// - Text without CR LF: the pieces between occurrences of `delimiter`,
//   joined by it. No delimiter (the question cancelled) or an empty one
//   returns the text unchanged.
std::u16string sorttxt(std::u16string_view text, const std::optional<std::u16string>& delimiter = std::nullopt);

}  // namespace moravel
