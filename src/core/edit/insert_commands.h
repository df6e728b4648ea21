// The insert commands of the Edit menu as pure functions: a prefix and a
// suffix around every line, and the symbol palette with its seven groups.
// (The Chinese-numeral date is edit/chinese_date.h.)
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace moravel {

// `text` with `leftstr` before and `rightstr` after every line (split at
// CR LF); the lines keep their CR LF breaks and nothing follows the last
// one. An empty text stays empty.
std::u16string addstr(std::u16string_view text, std::u16string_view leftstr, std::u16string_view rightstr);

// The answer of the prefix-and-suffix box, "prefix|suffix": the prefix is
// what comes before the first "|", the suffix what follows it; an answer
// without "|" is all suffix.
struct PrefixSuffix {
    std::u16string prefix;
    std::u16string suffix;
};
PrefixSuffix splitPrefixSuffix(std::u16string_view answer);

// The symbol palette. Each group is one list entry: a ten-character head
// (" [name]   ") followed by its symbols, one per cell.
inline constexpr int kSymbolCells = 60;  // 6 rows of 10
inline constexpr int kSymbolHeadLength = 10;
std::span<const std::u16string_view> symbolGroups();

// The caption of cell `k` (0-based) of a group entry: its symbol, or empty
// past the entry's end. A cell whose caption is empty or a space is hidden.
std::u16string_view symbolCell(std::u16string_view entry, int k);
bool symbolCellVisible(std::u16string_view entry, int k);
// The group's name as its frame shows it, e.g. "[制表符号]".
std::u16string symbolGroupCaption(std::u16string_view entry);

// What a cell inserts once: its symbol, or two spaces for the blank "空".
std::u16string symbolText(std::u16string_view cell);
// The copies per click that the count box gives: its number, 0 when it is
// not one (a count of 0 inserts nothing).
std::int32_t symbolCount(std::u16string_view countBox);
// The text one click inserts: `symbol` repeated `count` times.
std::u16string symbolInsertion(std::u16string_view symbol, std::int32_t count);

}  // namespace moravel
