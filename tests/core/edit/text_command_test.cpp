/*
 * Checks runTextCommand, which takes text from an edit area by a TextSource, passes it through a
 * function that may give no result, and writes any result back by a WriteBack mode. The first test
 * runs a table of cases on a FakeEditArea and checks the text, the selection, the count of change
 * notifications and the return value. The second checks the Table menu's commands against
 * planTableEdit on random selections and limits how many characters they read. The last two cover
 * cells on long lines and appendResult on its own.
 */
#include "edit/text_command.h"

#include <gtest/gtest.h>

#include <random>

#include "fake_edit_area.h"
#include "table/auto_table.h"
#include "table/table_menu.h"
#include "text/utf8.h"

namespace moravel {
namespace {

// A result that shows what the function was given.
std::optional<std::u16string> bracket(std::u16string_view s) { return u"[" + std::u16string(s) + u"]"; }
// Gives back its input unchanged, so the write is skipped and no change is notified, as the
// "unchanged" cases expect.
std::optional<std::u16string> same(std::u16string_view s) { return std::u16string(s); }
// Gives no result: runTextCommand is expected to return false and leave the text and selection as
// they were.
std::optional<std::u16string> nothing(std::u16string_view) { return std::nullopt; }
// Gives an empty result, so the source text is deleted; with Append only the line break is still
// added.
std::optional<std::u16string> erase(std::u16string_view) { return std::u16string(); }

TEST(TextCommand, EverySourceAndWriteBackOnAFakeArea)
{
    using S = TextSource;
    using W = WriteBack;
    struct Case {
        const char* name;
        S source;
        std::optional<std::u16string> (*f)(std::u16string_view);
        W writeBack;
        std::u16string text;
        // The selection set on the fake area before the command runs.
        std::int32_t selStart, selLength;
        std::u16string expected;
        std::int32_t expStart, expLength;  // the selection afterwards
        int changes;                       // change notifications
    };
    // Worked example for "append selection": in "xaby" the selection 1+2 is "ab", and bracket
    // gives "[ab]". With Append, "\r\n[ab]" goes after the selection's end at 3, so the caret
    // lands at 3+2+4=9. AppendDirect leaves out the break, so the caret is at 7. For "caret at
    // line start", removing "de" at 5 from "ab\r\ncdef" puts the caret at 4, where the second line
    // begins.
    const Case cases[] = {
        {"whole text, caret to 0", S::WholeText, bracket, W::Replace, u"ab\r\ncd", 1, 2, u"[ab\r\ncd]", 0, 0, 1},
        {"selection replaced", S::Selection, bracket, W::Replace, u"abcdef", 1, 2, u"a[bc]def", 5, 0, 1},
        {"empty selection: insert at caret", S::Selection, bracket, W::Replace, u"abc", 1, 0, u"a[]bc", 3, 0, 1},
        {"selection else whole: selection", S::SelectionElseWhole, bracket, W::Replace, u"abc", 1, 1, u"a[b]c", 4,
         0, 1},
        {"selection else whole: whole", S::SelectionElseWhole, bracket, W::Replace, u"abc", 1, 0, u"[abc]", 0, 0, 1},
        {"append whole", S::WholeText, bracket, W::Append, u"ab", 0, 0, u"ab\r\n[ab]", 0, 0, 1},
        {"append selection", S::Selection, bracket, W::Append, u"xaby", 1, 2, u"xab\r\n[ab]y", 9, 0, 1},
        {"append empty result still breaks the line", S::Selection, erase, W::Append, u"xy", 1, 1, u"xy\r\n", 4, 0,
         1},
        {"append direct", S::Selection, bracket, W::AppendDirect, u"xaby", 1, 2, u"xab[ab]y", 7, 0, 1},
        {"reselect", S::Selection, bracket, W::Reselect, u"abcdef", 1, 2, u"a[bc]def", 1, 4, 1},
        {"caret after", S::Selection, bracket, W::CaretAfter, u"abcdef", 1, 2, u"a[bc]def", 5, 0, 1},
        {"caret at line start", S::Selection, erase, W::CaretAtLineStart, u"ab\r\ncdef", 5, 2, u"ab\r\ncf", 4, 0, 1},
        {"caret at line start, first line", S::Selection, erase, W::CaretAtLineStart, u"abcd", 2, 1, u"abd", 0, 0,
         1},
        {"unchanged result is not written", S::Selection, same, W::Reselect, u"abcdef", 1, 2, u"abcdef", 1, 2, 0},
        {"unchanged, caret after", S::Selection, same, W::CaretAfter, u"abcdef", 1, 2, u"abcdef", 3, 0, 0},
        {"nothing selected, nothing removed", S::Selection, erase, W::CaretAtLineStart, u"ab\r\ncd", 5, 0,
         u"ab\r\ncd", 4, 0, 0},
        {"a function that gives nothing", S::WholeText, nothing, W::Replace, u"abc", 1, 1, u"abc", 1, 1, 0},
        {"narrow column takes in the character after ┷", S::NarrowColumn, bracket, W::Reselect, u"┃┷x", 0, 2,
         u"[┃┷x]", 0, 5, 1},
        {"narrow column at the end of the text", S::NarrowColumn, bracket, W::Reselect, u"┃┷", 0, 2, u"[┃┷]", 0, 4,
         1},
        {"narrow column after another character", S::NarrowColumn, bracket, W::Reselect, u"┃━x", 0, 2, u"[┃━]x", 0,
         4, 1},
        {"separator line around the caret", S::SeparatorLine, bracket, W::Reselect, u"a\r\n┠─┨\r\nb", 5, 0,
         u"a\r\n[┠─┨\r\n]b", 3, 7, 1},
        {"separator line: the selection wins", S::SeparatorLine, bracket, W::Reselect, u"a\r\n┠─┨\r\nb", 0, 1,
         u"[a]\r\n┠─┨\r\nb", 0, 3, 1},
        {"no separator line: nothing runs", S::SeparatorLine, bracket, W::Reselect, u"abc", 1, 0, u"abc", 1, 0, 0},
        {"cell around the caret", S::Cell, bracket, W::Reselect, u"ab\r\n┃x │y┃\r\nz", 6, 0,
         u"ab\r\n┃[x ]│y┃\r\nz", 5, 4, 1},
        {"cell: the selection wins", S::Cell, bracket, W::Reselect, u"┃ab│cd┃", 0, 1, u"[┃]ab│cd┃", 0, 3, 1},
        {"cell in a line without vertical lines: nothing runs", S::Cell, bracket, W::Reselect, u"x\r\nabc", 4, 0,
         u"x\r\nabc", 4, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEditArea area;
        area.text = c.text;
        area.select(c.selStart, c.selLength);
        int changes = 0;
        area.onChange = [&changes](const TextChange&) { ++changes; };
        const bool ran = runTextCommand(area, {c.source, c.f, c.writeBack});
        EXPECT_EQ(toUtf8(area.text), toUtf8(c.expected));
        EXPECT_EQ(area.selStart, c.expStart);
        EXPECT_EQ(area.selLength, c.expLength);
        EXPECT_EQ(changes, c.changes);
        // The expected return value depends on the case names: a case whose name ends in "nothing
        // runs" must fail. Renaming such a case changes what is checked.
        EXPECT_EQ(ran, c.f != nothing && !std::string_view(c.name).ends_with("nothing runs"));
        // The fake area flags any request for a position outside the text.
        EXPECT_FALSE(area.askedOutsideText);
    }
}

// The Table menu's commands through the runner agree with the whole-text
// reference form (planTableEdit) on random selections of an auto table, and
// the selection commands read no more than the selection and one character.
TEST(TextCommand, TableCommandsMatchTheReferenceAndReadOnlyTheSelection)
{
    // The heading line and the trailing character let random selections begin before the table and
    // end after it.
    const std::u16string table = u"标题\r\n" + *excel(6, 4, 1, 2) + u"完";
    const auto size = static_cast<std::int32_t>(table.size());
    // A fixed seed makes every round reproducible from its trace.
    std::mt19937 rng{20261216};
    // planTableEdit takes the index from 2 to 11, while tableTextCommand takes the same commands
    // as TableCommand 0 to 9.
    for (int index = 2; index <= 11; ++index) {
        const TextCommand command = tableTextCommand(static_cast<TableCommand>(index - 2));
        for (int round = 0; round < 60; ++round) {
            const std::int32_t start = std::uniform_int_distribution<std::int32_t>(0, size)(rng);
            // Every fifth round uses an empty selection, so the caret-only paths are tested as
            // well.
            const std::int32_t length =
                round % 5 == 0 ? 0 : std::uniform_int_distribution<std::int32_t>(0, size - start)(rng);
            SCOPED_TRACE(std::to_string(index) + " at " + std::to_string(start) + "+" + std::to_string(length));
            FakeEditArea area;
            area.text = table;
            area.select(start, length);
            runTextCommand(area, command);

            std::u16string expected = table;
            std::int32_t expStart = start, expLength = length;
            // When planTableEdit gives no edit, the text and selection are expected to stay as
            // they were.
            if (const auto edit = planTableEdit(index, table, start, length)) {
                expected.replace(std::size_t(edit->start), std::size_t(edit->length), edit->replacement);
                // A reselecting edit selects the whole replacement; otherwise only the caret is
                // placed.
                expStart = static_cast<std::int32_t>(edit->reselect ? edit->start : edit->caret);
                expLength = edit->reselect ? static_cast<std::int32_t>(edit->replacement.size()) : 0;
            }
            ASSERT_EQ(toUtf8(area.text), toUtf8(expected));
            EXPECT_EQ(area.selStart, expStart);
            EXPECT_EQ(area.selLength, expLength);
            // SeparatorLine and CaretAtLineStart look beyond the selection, so the read limit does
            // not apply to them.
            if (command.source != TextSource::SeparatorLine && command.writeBack != WriteBack::CaretAtLineStart) {
                // The one extra character allows for a narrow column, which takes in the character
                // after its selection.
                EXPECT_LE(area.charsRead, length + 1);
            }
        }
    }
}

// The cell around the caret on lines longer than the pieces the line is
// read in, with the caret near either end of the cell.
TEST(TextCommand, CellAroundTheCaretOnLongLines)
{
    const std::u16string before(1000, u'a'), cell(600, u' '), next(300, u'x'), after(700, u'b');
    const std::u16string text = before + u"\r\n┃" + cell + u"│" + next + u"┃\r\n" + after;
    // The cell starts after "\r\n┃": 1000+3 = 1003.
    const auto cellStart = std::int32_t(before.size() + 3);
    // The carets are at the cell's start, one character in, its middle, and its end just before │.
    for (const std::int32_t caret : {cellStart, cellStart + 1, cellStart + 300, cellStart + 600}) {
        FakeEditArea area;
        area.text = text;
        area.select(caret, 0);
        ASSERT_TRUE(runTextCommand(area, {TextSource::Cell, bracket, WriteBack::Reselect}));
        EXPECT_EQ(area.text, before + u"\r\n┃[" + cell + u"]│" + next + u"┃\r\n" + after) << caret;
        EXPECT_EQ(area.selStart, cellStart);
        // The 600-character cell plus its two brackets.
        EXPECT_EQ(area.selLength, 602);
    }
}

TEST(TextCommand, AppendResultFollowsALineBreak)
{
    // With Append, a CR LF always separates the source from the result, even when either one is
    // empty; with AppendDirect the two are simply joined.
    EXPECT_EQ(appendResult(u"src", u"", WriteBack::Append), u"src\r\n");
    EXPECT_EQ(appendResult(u"", u"res", WriteBack::Append), u"\r\nres");
    EXPECT_EQ(appendResult(u"src", u"res", WriteBack::AppendDirect), u"srcres");
}

}  // namespace
}  // namespace moravel
