// Lines and display rows of a text, kept from the widths of its lines.
//
// A line ends with CR LF (a lone CR or LF is an ordinary character); the
// last line has no break. For every line the index keeps its length, its
// width in GBK columns and its number of display rows at the wrap width
// (cell_wrap.h). A line no wider than the wrap width is one row without
// looking at its text, so counting the rows of a text of short lines costs a
// pass over the line records, not over the characters.
//
// Records are kept in chunks of about a thousand lines with their sums, so a
// lookup by position, line or row walks the chunk sums and then one chunk,
// and a change replaces the records of the lines it touched only.
//
// The rows of a wider line come from breaking it (cell_wrap.h), which reads
// its text. After a reset, a wrap change or an edit this is done at once for
// up to `setCountAtOnce` units of such lines; the others stand at an
// estimate (the rows their width needs at the least, never more than they
// have) until `settle` counts them, a slice at a time, or a lookup of one of
// their rows or positions counts that line. Counting only ever adds rows to
// a line, so a row found before its line was counted stays in that line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

class TextStore;

class LineIndex {
    struct Rec;

public:
    // Measures a text handed on piece by piece, as it is being read, for an
    // index to take at once (reset with a Measure) instead of reading the
    // text again. Pieces may end anywhere, also between CR and LF.
    class Measure {
    public:
        explicit Measure(int wrap);
        void add(std::u16string_view piece);
        // The text was not kept as measured (its breaks were mended).
        void discard() { valid_ = false; }

    private:
        friend class LineIndex;
        void character(char16_t c);
        std::vector<Rec> finish(bool textEnd);

        const std::uint8_t* widths_;
        int wrap_;
        std::int64_t edge_;
        std::int64_t at_ = 0;  // units added
        std::int64_t lineStart_ = 0;
        std::int64_t width_ = 0;
        std::int64_t used_ = 0;  // cells of the line's current row
        std::int32_t rows_ = 1;
        bool pendingCr_ = false;  // the last piece ended with a CR
        bool valid_ = true;
        std::vector<Rec> recs_;
    };

    LineIndex();

    // Indexes the whole text (after a load or a whole-text write); a large
    // text is measured on two threads.
    void reset(const TextStore& text);
    // The same from a Measure of the whole text at the current wrap width
    // (what it measured is taken; any other Measure is ignored).
    void reset(const TextStore& text, Measure&& measured);
    // Updates the index after `removed` units at `pos` were replaced by
    // `added` units; `text` is the text after the change.
    void replaced(const TextStore& text, std::int64_t pos, std::int64_t removed, std::int64_t added);
    // The same given the removed text: a change inside one line (no line
    // break made or taken) then updates that line's record from the change
    // alone, and a wide line's rows are broken again only from the row
    // before the change until they meet the rows it had, so typing costs
    // the same in any line.
    void replaced(const TextStore& text, std::int64_t pos, std::u16string_view removedText, std::int64_t added);
    // Sets the wrap width in columns (0: no wrapping) and counts the rows.
    void setWrap(const TextStore& text, int columns);
    int wrap() const { return wrap_; }

    // How many units of wide lines are counted at once (default: all).
    void setCountAtOnce(std::int64_t units) { countAtOnce_ = units; }
    // Lines whose rows are still an estimate.
    std::int64_t pending() const { return pending_; }
    // Counts the rows of estimated lines, from the first, until about
    // `units` units of them were read; true when none is left. Counting
    // fills in what the index already stands for, hence const.
    bool settle(const TextStore& text, std::int64_t units) const;

    std::int64_t length() const { return length_; }
    std::int64_t lineCount() const { return lines_; }
    // The line holding `pos` (cut to the text); a line's break belongs to it.
    std::int64_t lineOf(std::int64_t pos) const;
    // Position of the first character of `line` (cut to the lines).
    std::int64_t lineStart(std::int64_t line) const;
    // Length of `line` without its break, and its width in columns.
    std::int64_t lineLength(std::int64_t line) const;
    std::int32_t lineWidth(std::int64_t line) const;
    // Width of the widest line.
    std::int32_t widest() const;

    std::int64_t rowCount() const { return rows_; }
    // First display row of `line`.
    std::int64_t firstRow(std::int64_t line) const;
    // The display row holding `pos`.
    std::int64_t rowOf(const TextStore& text, std::int64_t pos) const;

    // A display row: its line and the positions it covers (without the
    // line's break).
    struct Row {
        std::int64_t line = 0;
        std::int64_t start = 0;
        std::int64_t end = 0;
    };
    // Display row `row` (cut to the rows).
    Row row(const TextStore& text, std::int64_t row) const;

private:
    struct Rec {
        std::int32_t units;  // with the break
        std::int32_t width;
        std::int32_t rows : 31;
        bool estimated : 1 = false;  // rows is a lower bound, to be counted
    };
    static_assert(sizeof(Rec) == 12, "three numbers per line");
    // A line's record as measured cell by cell: a line wider than the wrap
    // width holds those rows at the least.
    static Rec measured(std::int64_t units, std::int64_t width, std::int32_t rows)
    {
        return Rec{std::int32_t(units), std::int32_t(width), rows, rows > 1};
    }
    void install(std::vector<Rec> recs);
    struct Chunk {
        std::vector<Rec> recs;
        std::int64_t units = 0;
        std::int64_t rows = 0;
        std::int32_t widest = 0;
        std::int32_t estimated = 0;  // records with estimated rows
    };
    // Where a line is: its chunk and place in the chunk, its number, its
    // first position and its first row.
    struct Place {
        std::size_t chunk = 0;
        std::size_t k = 0;
        std::int64_t line = 0;
        std::int64_t pos = 0;
        std::int64_t row = 0;
    };
    enum class By { Line, Pos, Row };
    Place locate(By by, std::int64_t value) const;
    struct Start;
    // Where each chunk starts, brought up to date.
    const std::vector<Start>& starts() const;
    const Rec& rec(const Place& p) const { return chunks_[p.chunk].recs[p.k]; }
    std::int64_t lengthOf(const Place& p) const { return rec(p).units - (p.line + 1 < lines_ ? 2 : 0); }

    // Records of the lines of text[from, to); when `to` is the end of the
    // text the last piece is a line without break.
    std::vector<Rec> scan(const TextStore& text, std::int64_t from, std::int64_t to) const;
    // scan of the whole text.
    std::vector<Rec> scanWhole(const TextStore& text) const;
    // Where the rows of the line at `p` after its first begin (kept for the
    // last line asked for); counts the line when it was estimated.
    const std::vector<std::int32_t>& breaksOf(const TextStore& text, const Place& p) const;
    // Counts the estimated lines among lines [first, first + count).
    void settleLines(const TextStore& text, std::int64_t first, std::int64_t count, std::int64_t units);
    // replaced() for a change inside one line, when it can be done from the
    // change alone; false otherwise (nothing changed then).
    bool replacedInLine(const TextStore& text, std::int64_t pos, std::u16string_view removedText, std::int64_t added);
    // The kept row breaks of the line starting at `pos`, or nullptr.
    struct RowBreaks;
    RowBreaks* keptBreaks(std::int64_t pos) const;
    // Replaces lines [first, last] by `recs`.
    void splice(std::int64_t first, std::int64_t last, std::vector<Rec> recs);
    static void sum(Chunk& c);
    void totals();
    // The chunks from `chunk` on have moved or changed: their starts and
    // the widest line are found again when next asked for.
    void changedFrom(std::size_t chunk);

    // Counting a line's rows (breaksOf, settle) changes its record and the
    // sums of rows, also from const lookups: the counted rows are what the
    // estimate stood for.
    mutable std::vector<Chunk> chunks_;
    std::int64_t length_ = 0;
    std::int64_t lines_ = 1;
    mutable std::int64_t rows_ = 1;
    mutable std::int64_t pending_ = 0;
    int wrap_ = 0;
    std::int64_t countAtOnce_ = INT64_MAX;
    // The row breaks of the last few lines asked for, found by their first
    // position; any change of the text or the wrap width makes them stale
    // (a new generation), except the line a change inside one line updates.
    std::uint64_t generation_ = 0;
    struct RowBreaks {
        std::int64_t pos = -1;
        std::uint64_t generation = 0;
        std::uint64_t used = 0;
        bool table = false;  // broken by cells as a table line
        std::vector<std::int32_t> breaks;
    };
    mutable RowBreaks breaks_[4];
    mutable std::uint64_t breaksClock_ = 0;
    // The last place a lookup found, while no record changed since (the
    // layout counts the changes of the records).
    mutable std::uint64_t layout_ = 0;
    mutable Place hint_;
    mutable std::uint64_t hintLayout_ = ~std::uint64_t(0);
    // Where each chunk starts, for a binary search instead of a walk over
    // the chunks; valid for the first `startsValid_` chunks, brought up to
    // date by a lookup (a change moves only the starts after it).
    struct Start {
        std::int64_t line;
        std::int64_t pos;
        std::int64_t row;
    };
    mutable std::vector<Start> starts_;
    mutable std::size_t startsValid_ = 0;
    mutable std::int32_t widest_ = -1;  // -1: to be found again
    mutable std::u16string scratch_;
};

}  // namespace moravel
