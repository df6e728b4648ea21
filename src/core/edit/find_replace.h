// The plain find and replace of the find dialog, as pure functions on the
// text: the find text's preparation (tokens, whole-word spaces), one Find
// step forwards or backwards, and Replace all with its refusals, the
// one-by-one character mapping and the repeat-until-gone rule.
//
// Positions follow the dialog: `findPos` is 1-based (0 = none), the caret
// is 0-based. Every search uses one of the two comparison modes of
// text/compare.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "text/compare.h"

namespace moravel {

// "^回车符" becomes CR LF, then "^制表位" a tab; the tokens are matched by
// text comparison (so a full-width "＾" works too).
std::u16string substituteFindTokens(std::u16string_view typed);

// The text a plain search looks for: the typed text, with one space before
// and after it for whole word, then the tokens substituted.
std::u16string prepareFindText(std::u16string_view typed, bool wholeWord);

// A search of one pattern in one comparison mode, prepared once and run
// many times. Exact search scans for the first code unit with SIMD compares;
// text comparison scans for every code unit that folds to the first one.
// An empty pattern is never found.
class TextFinder {
public:
    TextFinder(std::u16string_view what, CompareMode mode);

    // First occurrence starting at or after `from` (0-based), or npos.
    std::size_t find(std::u16string_view s, std::size_t from = 0) const;
    // Last occurrence that ends at or before `limit` (0-based start), or npos.
    std::size_t findLastBefore(std::u16string_view s, std::size_t limit) const;
    std::size_t size() const { return what_.size(); }

private:
    bool matchesAt(const char16_t* p) const;

    std::u16string what_;  // folded under text comparison
    CompareMode mode_;
    char16_t firsts_[4] = {};  // the code units that equal the first one
    int firstCount_ = 0;
};

// Every non-overlapping occurrence replaced, scanning from the left; the
// inserted text is never scanned again. `count` (when given) receives the
// number of replacements.
std::u16string replaceEvery(std::u16string_view s, const TextFinder& finder, std::u16string_view with,
                            std::size_t* count = nullptr);

enum class FindDirection { Whole, Forward, Backward };  // 全文, 向前, 向后

// One plain Find: returns the new findPos (1-based start of the match, 0
// when nothing was found). `findPos` is the position of the run's last
// match (0 at the start of a run), `caret` the edit area's SelStart.
// "全文" searches forwards from findPos + 1; "向前" starts a run at the
// caret; "向后" looks for the last occurrence lying within the first
// findPos - 1 characters (a run started with the caret at 0 searches the
// whole text).
std::size_t findStep(std::u16string_view text, std::u16string_view findText, FindDirection direction,
                     std::size_t findPos, std::size_t caret, CompareMode mode);

// The dialog's Replace all settings: match case, whole word, one by one.
struct ReplaceAllOptions {
    bool matchCase = false;
    bool wholeWord = false;
    bool oneByOne = false;
};

enum class ReplaceAllStatus {
    Done,            // replaced (or nothing to replace)
    CaseWarning,     // find and replacement equal apart from case, match case off
    LengthMismatch,  // one by one with texts of different lengths
    NotConverging,   // repeat-until-gone kept re-creating the find text, the text growing
    OverWorkBudget,  // repeat-until-gone needed more passes than its work budget allows
};

// The message the dialog shows for a refusal ("" for Done).
std::u16string replaceAllMessage(ReplaceAllStatus status);

// Replace all on `text` with the two boxes' texts as typed. `write` gets
// each whole text the button writes back: once per mapped character that
// changes the text (one by one), once for repeat-until-gone and for a
// single replacement; never when the text would not change. A refusal
// writes nothing; a result over the size bound (size_limit.h) throws
// TextTooLarge before anything is written.
ReplaceAllStatus replaceAllPlain(std::u16string_view text, std::u16string_view typedFind,
                                 std::u16string_view typedReplace, const ReplaceAllOptions& options,
                                 const std::function<void(std::u16string&&)>& write);

// Why repeat-until-gone stopped without a result.
enum class UntilGoneStop {
    None,
    Growing,     // the passes kept re-creating the find text and growing the text
    WorkBudget,  // too many passes that did not grow the text
};

// The work budget of repeat-until-gone over a text of `length` units, in
// code units looked at, so that no run keeps the editor busy for long.
inline std::size_t untilGoneWorkBudget(std::size_t length) { return 64 * length + (std::size_t(1) << 26); }

// Repeat-until-gone: replaces every occurrence of `what` by `with` as long
// as the text contains `what`, with the result of running whole passes.
// After the first pass only the neighbourhoods of the previous pass's
// replacements can hold an occurrence, so later passes work on those alone
// and the whole run costs about one pass over the text. The first pass may
// grow the text by any factor. It stops (returns false, `text` untouched,
// the reason in `stop`) when a later pass that found `what` again grows the
// text past twice the length the first pass left plus 1,000, after more
// passes than the text had characters, or once the work budget is spent:
// Growing when the last pass grew the text, else WorkBudget. A result over
// the size bound throws TextTooLarge. `workBudget` 0 is the usual budget.
bool replaceUntilGone(std::u16string& text, std::u16string_view what, std::u16string_view with,
                      CompareMode mode, std::size_t* passes = nullptr, UntilGoneStop* stop = nullptr,
                      std::size_t workBudget = 0);

}  // namespace moravel
