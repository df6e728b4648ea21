// The Tidy menu's entries and the functions they run on the whole text: the
// one-key reflow, then the operations the combined-condition panel lists.
#pragma once

#include <span>

#include "reflow/linedlcp.h"
#include "reflow/text_functions.h"
#include "reflow/tidy.h"
#include "menus/entries/tidy.h"

namespace moravel::app {

struct TidyEntry {
    EntryId entry;
    TextFunction function;
};

inline constexpr TidyEntry kTidyEntries[] = {
    {entry::OneKeyReflow, linedlcp},
    {entry::TidyDigitLineStarts, digcp},
    {entry::TidyJoinLines, spcp},
    {entry::TidyLeadingSpaces, DellSpace},
    {entry::TidyTrailingSpaces, DelrSpace},
    {entry::TidyInnerSpaces, DnSpace},
    {entry::TidyRepeatedLines, Delagain},
    {entry::TidyBlankLines, DelSpace},
    {entry::TidyAddBlankLines, addline},
    {entry::TidyIndent, addSpace},
    {entry::TidyPunctuation, jh2slh},
    {entry::TidyFullWidthPunctuation, bjbd2qjbd},
    {entry::TidyClearJunk, clearma},
};

// The operations the combined-condition panel lists: from the first
// operation after the one-key reflow to the end.
inline constexpr std::span<const TidyEntry> kTidyOperations = std::span(kTidyEntries).subspan(1);

}  // namespace moravel::app
