/*
 * Implements the find dialog's plain search and Replace all on UTF-16 text. A TextFinder folds its
 * pattern once, records the code units that can start a match, and scans for them (sixteen at a
 * time with SSE2 when it is available) before matchesAt confirms the rest. findStep, replaceEvery
 * and the repeat-until-gone engine all search through it. replaceAllPlain prepares both boxes'
 * texts and may refuse with a status before touching anything; otherwise it runs the one-by-one
 * mapping, a single replaceEvery, or untilGone, and hands each new text to the write callback.
 * untilGone makes one full pass, then re-runs passes only on islands around the previous
 * replacements until none matches, stopping on growth, pass count or work budget.
 */
#include "edit/find_replace.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

#include "text/size_limit.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace moravel {

namespace {

// substituteFindTokens matches both tokens under Text comparison, so folded variants of a token
// are found too.
constexpr std::u16string_view kTokenLineBreak = u"^回车符";
constexpr std::u16string_view kTokenTab = u"^制表位";

// Upper case as the case warning compares: ASCII and full-width letters.
char16_t upperChar(char16_t c)
{
    // Lower case sits 32 units above upper case in ASCII and in the full-width block (0xFF41 minus
    // 32 is 0xFF21), so one subtraction covers both ranges; every other unit passes through
    // unchanged.
    if ((c >= u'a' && c <= u'z') || (c >= 0xFF41 && c <= 0xFF5A))
        return char16_t(c - 32);
    return c;
}

bool equalUpper(std::u16string_view a, std::u16string_view b)
{
    // The comparison is unit by unit, so the case warning can only fire for texts of the same
    // code-unit length.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upperChar(a[i]) != upperChar(b[i]))
            return false;
    return true;
}

}  // namespace

std::u16string substituteFindTokens(std::u16string_view typed)
{
    // The line-break token is replaced before the tab token.
    std::u16string s = replaceAll(typed, kTokenLineBreak, u"\r\n", CompareMode::Text);
    return replaceAll(s, kTokenTab, u"\t", CompareMode::Text);
}

std::u16string prepareFindText(std::u16string_view typed, bool wholeWord)
{
    if (!wholeWord)
        return substituteFindTokens(typed);
    // The spaces are added before token substitution, so a token typed in a whole-word search
    // still becomes CR LF or a tab; the reserve covers the two extra units.
    std::u16string spaced;
    spaced.reserve(typed.size() + 2);
    spaced += u' ';
    spaced += typed;
    spaced += u' ';
    return substituteFindTokens(spaced);
}

TextFinder::TextFinder(std::u16string_view what, CompareMode mode) : what_(what), mode_(mode)
{
    // An empty pattern leaves firstCount_ at 0; find and findLastBefore return npos for it before
    // ever using firsts_.
    if (what_.empty())
        return;
    // Under Text comparison the pattern is stored folded, so matchesAt only has to fold the text
    // side.
    if (mode_ == CompareMode::Text)
        for (auto& c : what_)
            c = foldText(c);
    const char16_t f = what_[0];
    firsts_[firstCount_++] = f;
    // Exact search can only start on the literal first unit.
    if (mode_ == CompareMode::Exact)
        return;
    // Every code unit whose folded form is f: its upper case, its
    // full-width forms, the ideographic space for a space.
    const char16_t candidates[] = {char16_t(f - 32), char16_t(f + 0xFEE0), char16_t(f - 32 + 0xFEE0), u'\u3000'};
    // Each candidate comes from arithmetic and is kept only when foldText really maps it to f and
    // it is not listed yet, so a candidate that is no variant of f adds nothing.
    for (char16_t c : candidates)
        if (c != f && foldText(c) == f && std::find(firsts_, firsts_ + firstCount_, c) == firsts_ + firstCount_)
            firsts_[firstCount_++] = c;
}

// Only units 1 to m - 1 are compared: the caller has already matched unit 0 against firsts_, and
// under Text comparison that unit may differ from what_[0] while folding to it. p must have m
// readable units.
bool TextFinder::matchesAt(const char16_t* p) const
{
    if (mode_ == CompareMode::Exact)
        return std::memcmp(p + 1, what_.data() + 1, (what_.size() - 1) * sizeof(char16_t)) == 0;
    for (std::size_t k = 1; k < what_.size(); ++k)
        if (foldText(p[k]) != what_[k])
            return false;
    return true;
}

std::size_t TextFinder::find(std::u16string_view s, std::size_t from) const
{
    // An empty pattern, a start past the end, or too little room gives npos; for example s of 10
    // units, from 8 and m 3 leave only two units, so nothing can match.
    const std::size_t m = what_.size();
    if (m == 0 || from > s.size() || m > s.size() - from)
        return std::u16string_view::npos;
    const char16_t* const begin = s.data();
    const char16_t* p = begin + from;
    // The last position a match can start at, plus one.
    const char16_t* const end = begin + (s.size() - m + 1);
    const int n = firstCount_;
#if defined(__SSE2__)
    // One broadcast register per first-unit candidate, matching the size of firsts_.
    __m128i firsts[4];
    for (int i = 0; i < n; ++i)
        firsts[i] = _mm_set1_epi16(short(firsts_[i]));
#endif
    // Each round skips ahead to the next unit that can start a match and tests it; on a miss the
    // scan resumes one unit later, so overlapping starts are still tried.
    while (p < end) {
#if defined(__SSE2__)
        // Sixteen code units per step while no candidate shows up.
        while (end - p >= 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 8));
            __m128i ea = _mm_cmpeq_epi16(a, firsts[0]);
            __m128i eb = _mm_cmpeq_epi16(b, firsts[0]);
            for (int i = 1; i < n; ++i) {
                ea = _mm_or_si128(ea, _mm_cmpeq_epi16(a, firsts[i]));
                eb = _mm_or_si128(eb, _mm_cmpeq_epi16(b, firsts[i]));
            }
            // _mm_movemask_epi8 yields two bits per 16-bit lane; b's bits are shifted into the
            // upper half, so the mask covers all sixteen units in order.
            const unsigned mask =
                unsigned(_mm_movemask_epi8(ea)) | (unsigned(_mm_movemask_epi8(eb)) << 16);
            if (mask) {
                // With two bits per unit, the lowest set bit halved is the unit index: a hit in
                // b's lane 2 sets bit 20, which moves p by 10. The scalar loop below then stops on
                // that unit at once.
                p += __builtin_ctz(mask) >> 1;
                break;
            }
            p += 16;
        }
#endif
        // The scalar loop finishes what SIMD left (fewer than sixteen starts remaining) and is the
        // only scan without SSE2; it never tests a start at or beyond end.
        for (; p < end; ++p) {
            const char16_t c = *p;
            bool first = false;
            for (int i = 0; i < n; ++i)
                first |= c == firsts_[i];
            if (first)
                break;
        }
        if (p == end)
            break;
        if (matchesAt(p))
            return std::size_t(p - begin);
        ++p;
    }
    return std::u16string_view::npos;
}

std::size_t TextFinder::findLastBefore(std::u16string_view s, std::size_t limit) const
{
    const std::size_t m = what_.size();
    // A limit past the text counts as the end; when m exceeds the limit no occurrence fits before
    // it.
    limit = std::min(limit, s.size());
    if (m == 0 || m > limit)
        return std::u16string_view::npos;
    const char16_t* const begin = s.data();
    // The post-decrement makes the first start tested begin + limit - m, the last start whose
    // match ends by limit: limit 10 and m 3 test 7, 6, down to 0.
    for (const char16_t* p = begin + (limit - m) + 1; p-- > begin;) {
        const char16_t c = *p;
        bool first = false;
        for (int i = 0; i < firstCount_; ++i)
            first |= c == firsts_[i];
        if (first && matchesAt(p))
            return std::size_t(p - begin);
    }
    return std::u16string_view::npos;
}

// Copies the gaps between matches and appends `with` for each one, resuming after the matched text
// so inserted text is never rescanned; with no match the text is copied whole and count is 0.
std::u16string replaceEvery(std::u16string_view s, const TextFinder& finder, std::u16string_view with,
                            std::size_t* count)
{
    std::size_t n = 0;
    std::size_t p = finder.find(s, 0);
    std::u16string out;
    if (p == std::u16string_view::npos) {
        out.assign(s);
    } else {
        // An eighth extra is reserved only when the replacement is longer; otherwise the result
        // cannot outgrow the input.
        out.reserve(with.size() > finder.size() ? s.size() + s.size() / 8 : s.size());
        const bool grows = with.size() > finder.size();
        std::size_t done = 0;
        while (p != std::u16string_view::npos) {
            out.append(s.data() + done, p - done);
            out.append(with);
            ++n;
            done = p + finder.size();
            // Only a growing replacement can exceed the size bound; the check counts the output so
            // far plus the unscanned rest, so it can throw before the whole result is built.
            if (grows)
                checkTextSize(out.size() + (s.size() - done));
            p = finder.find(s, done);
        }
        out.append(s.substr(done));
    }
    if (count)
        *count = n;
    return out;
}

std::size_t findStep(std::u16string_view text, std::u16string_view findText, FindDirection direction,
                     std::size_t findPos, std::size_t caret, CompareMode mode)
{
    // Forward and backward runs start from the caret while no match has been made; Whole keeps
    // findPos 0 and starts at the beginning.
    if (direction != FindDirection::Whole && findPos == 0)
        findPos = caret;
    const TextFinder finder(findText, mode);
    std::size_t at = std::u16string_view::npos;
    // With findPos 5 (a last match at index 4) the limit is 4, so only matches ending by index 4
    // count and the previous match itself is skipped.
    if (direction == FindDirection::Backward) {
        // The bound is findPos - 1 characters: -1 means the whole text, 0 nothing.
        if (findPos == 0)
            at = finder.findLastBefore(text, text.size());
        else if (findPos > 1)
            at = finder.findLastBefore(text, findPos - 1);
    } else {
        // The 1-based findPos read as a 0-based index is one past the last match's start: a match
        // at index 4 gives findPos 5, and the next search starts at 5.
        at = finder.find(text, findPos);
    }
    // The result goes back to the dialog's 1-based position, with 0 meaning not found.
    return at == std::u16string_view::npos ? 0 : at + 1;
}

// Done has no message and falls through to the empty string.
std::u16string replaceAllMessage(ReplaceAllStatus status)
{
    switch (status) {
    case ReplaceAllStatus::CaseWarning:
        return u"你要查找的内容和替换的内容不区分大小写可能会引起系统出错，请先选中区分大小写选项!     ";
    case ReplaceAllStatus::LengthMismatch:
        return u"    此功能仅限查找和替换的文字串长度一致时才能继续操作，请重输!    ";
    case ReplaceAllStatus::NotConverging:
        return u"替换后的文字中不断出现要查找的内容，文本越来越长，已停止全部替换，文本未作改动。";
    case ReplaceAllStatus::OverWorkBudget:
        return u"替换后的文字中反复出现要查找的内容，需要替换的遍数太多，已停止全部替换，文本未作改动。";
    case ReplaceAllStatus::Done:
        break;
    }
    return u"";
}

namespace {
// Declared ahead of replaceAllPlain because the definition comes later, after the Island type it
// uses.
std::optional<std::u16string> untilGone(std::u16string_view text, std::u16string_view what,
                                        std::u16string_view with, CompareMode mode, std::size_t& passes,
                                        UntilGoneStop& stop, std::size_t workBudget);
}  // namespace

ReplaceAllStatus replaceAllPlain(std::u16string_view text, std::u16string_view typedFind,
                                 std::u16string_view typedReplace, const ReplaceAllOptions& options,
                                 const std::function<void(std::u16string&&)>& write)
{
    const CompareMode mode = options.matchCase ? CompareMode::Exact : CompareMode::Text;
    // Both boxes get their tokens substituted, but only the find text gets the whole-word spaces.
    const std::u16string replaceText = substituteFindTokens(typedReplace);
    const std::u16string findText = prepareFindText(typedFind, options.wholeWord);

    // The warning compares the prepared texts, after tokens and whole-word spaces, and applies
    // only when match case is off.
    if (!options.matchCase && equalUpper(findText, replaceText))
        return ReplaceAllStatus::CaseWarning;

    if (options.oneByOne) {
        // The mapping uses the typed texts unit by unit, without tokens or whole-word spaces. Each
        // find unit is replaced everywhere by the unit at the same index, in order, so later
        // mappings see earlier results: find "ab" with replacement "bc" turns "a" into "b" and
        // then into "c".
        if (typedFind.size() != typedReplace.size())
            return ReplaceAllStatus::LengthMismatch;
        std::u16string current(text);
        for (std::size_t i = 0; i < typedFind.size(); ++i) {
            std::size_t count = 0;
            std::u16string next = replaceEvery(current, TextFinder(typedFind.substr(i, 1), mode),
                                               typedReplace.substr(i, 1), &count);
            if (count == 0)
                continue;
            current = std::move(next);
            // Each changing step writes its own copy; a mapping that finds nothing writes nothing.
            write(std::u16string(current));
        }
        return ReplaceAllStatus::Done;
    }

    const TextFinder inReplacement(findText, mode);
    // When the replacement contains the find text, repeating would re-create it without end, so a
    // single left-to-right pass is made instead. An empty find text is never found there and goes
    // to untilGone, which returns the text with no passes.
    if (inReplacement.find(replaceText) == std::u16string_view::npos) {
        std::size_t passes = 0;
        UntilGoneStop stop = UntilGoneStop::None;
        std::optional<std::u16string> result = untilGone(text, findText, replaceText, mode, passes, stop, untilGoneWorkBudget(text.size()));
        if (!result)
            return stop == UntilGoneStop::Growing ? ReplaceAllStatus::NotConverging
                                                  : ReplaceAllStatus::OverWorkBudget;
        // passes is 0 when the text held no occurrence, so nothing is written.
        if (passes > 0)
            write(std::move(*result));
        return ReplaceAllStatus::Done;
    }
    std::size_t count = 0;
    std::u16string result = replaceEvery(text, inReplacement, replaceText, &count);
    if (count > 0)
        write(std::move(result));
    return ReplaceAllStatus::Done;
}

namespace {

// A stretch of the text that later passes may change: base[baseStart,
// baseEnd) now reads `text`, or still reads as the base while `own` is off.
struct Island {
    // The range refers to base, the text as pass 1 left it; base itself is never changed by later
    // passes.
    std::size_t baseStart = 0;
    std::size_t baseEnd = 0;
    std::u16string text;
    bool own = false;
    // Cleared when the island's window holds no match, so later passes skip it; a merge with an
    // active neighbour makes it active again.
    bool active = true;
};

// Repeat-until-gone on a view of the text: the result, or nullopt when a
// stop was reached (which one in `stop`); `passes` gets the number of
// passes that replaced.
std::optional<std::u16string> untilGone(std::u16string_view text, std::u16string_view what,
                                        std::u16string_view with, CompareMode mode, std::size_t& passes,
                                        UntilGoneStop& stop, std::size_t workBudget)
{
    passes = 0;
    stop = UntilGoneStop::None;
    const TextFinder finder(what, mode);
    const std::size_t m = what.size();
    std::size_t p = finder.find(text, 0);
    // An empty `what` is never found, so the m - 1 arithmetic below never sees m of 0.
    if (p == std::u16string_view::npos)
        return std::u16string(text);

    const std::size_t startLength = text.size();
    // Each later pass that replaces counts toward this limit, so a text of n units allows at most
    // n passes.
    const std::size_t maxPasses = startLength;
    // Work in code units looked at, against `workBudget`.
    std::size_t work = startLength;

    // Pass 1 over the whole text. Only an occurrence that overlaps (or,
    // for an empty replacement, spans) a replacement can survive it: any
    // other one would have been found by this pass. Replacements closer
    // than 2m share one island: an occurrence overlapping one island lies
    // within m - 1 units of it, so islands 2m apart never meet in a pass.
    std::u16string base;
    // The same reserve rule as replaceEvery.
    base.reserve(with.size() > m ? startLength + startLength / 8 : startLength);
    std::vector<Island> islands;
    std::size_t done = 0;
    while (p != std::u16string_view::npos) {
        base.append(text.data() + done, p - done);
        // With m 3, a replacement ending at base 10 and the next starting at 14 are 4 < 6 apart,
        // so the last island is stretched to cover both.
        if (!islands.empty() && base.size() - islands.back().baseEnd < 2 * m)
            islands.back().baseEnd = base.size() + with.size();
        else
            islands.push_back({base.size(), base.size() + with.size(), {}, false, true});
        base.append(with);
        done = p + m;
        // Throws once the text built so far plus the unscanned rest passes the size bound.
        checkTextSize(base.size() + (text.size() - done));
        p = finder.find(text, done);
    }
    base.append(text.data() + done, text.size() - done);
    std::size_t length = base.size();
    std::size_t pass = 1;
    // The first pass may grow the text by any factor (every "b" to "xyz");
    // later passes that keep re-creating the find text and keep growing the
    // text past twice what the first pass left do not converge.
    const std::size_t maxLength = 2 * length + 1000;

    // After a pass islands may have grown toward each other; neighbours closer than 2m are joined
    // into one owned island, with the base text between them copied in, so no occurrence can
    // straddle two islands. The island count is charged to the work.
    const auto merge = [&] {
        std::size_t out = 0;
        for (std::size_t i = 1; i < islands.size(); ++i) {
            Island& last = islands[out];
            Island& next = islands[i];
            if (next.baseStart - last.baseEnd < 2 * m) {
                if (!last.own)
                    last.text.assign(base, last.baseStart, last.baseEnd - last.baseStart);
                last.text.append(base, last.baseEnd, next.baseStart - last.baseEnd);
                if (next.own)
                    last.text += next.text;
                else
                    last.text.append(base, next.baseStart, next.baseEnd - next.baseStart);
                last.own = true;
                last.baseEnd = next.baseEnd;
                last.active = last.active || next.active;
            } else if (++out != i) {
                islands[out] = std::move(next);
            }
        }
        islands.resize(out + 1);
        work += islands.size();
    };

    std::u16string window, next;
    for (;;) {
        checkTextSize(length);
        const std::size_t lengthBefore = length;
        bool any = false;
        for (Island& island : islands) {
            if (!island.active)
                continue;
            // m - 1 units of context on each side let a match overlapping the island's edge be
            // found; the context lies in unchanged base text because islands are at least 2m
            // apart. left is clamped at 0 and right at base's end.
            const std::size_t left = island.baseStart >= m - 1 ? island.baseStart - (m - 1) : 0;
            const std::size_t right = std::min(base.size(), island.baseEnd + (m - 1));
            // The island with m - 1 units of context on each side.
            std::u16string_view view;
            if (island.own) {
                window.assign(base, left, island.baseStart - left);
                window += island.text;
                window.append(base, island.baseEnd, right - island.baseEnd);
                view = window;
            } else {
                view = std::u16string_view(base).substr(left, right - left);
            }
            // Each window scanned is charged to the work by its length, as pass 1 was charged the
            // whole text.
            work += view.size();
            std::size_t at = finder.find(view, 0);
            if (at == std::u16string_view::npos) {
                island.active = false;
                continue;
            }
            // The pass over the window; context the matches do not reach
            // stays outside the island.
            next.clear();
            const std::size_t first = at;
            std::size_t lastEnd = 0, from = 0;
            // Non-overlapping matches left to right, as in replaceEvery; lastEnd ends up as the
            // end of the last match in window coordinates.
            for (; at != std::u16string_view::npos; at = finder.find(view, from)) {
                next.append(view.data() + from, at - from);
                next += with;
                from = lastEnd = at + m;
            }
            next.append(view.data() + from, view.size() - from);
            any = true;
            // The tracked total length changes by the window's growth or shrinkage.
            length = length - view.size() + next.size();
            // Only context reached by a match joins the island; the rest stays in base. For an
            // island at base [10, 14) with m 3, left is 8; a first match at window index 1 gives
            // keepLeft 1, so the island now starts at base 9.
            const std::size_t keepLeft = std::min(first, island.baseStart - left);
            const std::size_t keepRight = std::min(view.size() - lastEnd, right - island.baseEnd);
            island.text.assign(next, keepLeft, next.size() - keepLeft - keepRight);
            island.own = true;
            island.baseStart = left + keepLeft;
            island.baseEnd = right - keepRight;
        }
        if (!any)
            break;
        // A stop while the passes still grow the text is the text growing
        // without end; otherwise the run took too many passes.
        const bool grew = length > lengthBefore;
        // A pass that grew the text is checked against maxLength; every pass is checked against
        // maxPasses and the work budget.
        if ((grew && length > maxLength) || ++pass > maxPasses || work > workBudget) {
            stop = grew ? UntilGoneStop::Growing : UntilGoneStop::WorkBudget;
            return std::nullopt;
        }
        merge();
    }

    // pass counts the first pass plus each later pass that replaced; the last pass, which found
    // nothing, is not counted.
    passes = pass;
    bool changed = false;
    for (const Island& island : islands)
        changed = changed || island.own;
    // No later pass replaced anything, so base is already the result.
    if (!changed)
        return base;
    std::u16string result;
    result.reserve(length);
    std::size_t at = 0;
    // Islands are disjoint and in base order, so splicing each one over its range rebuilds the
    // text.
    for (const Island& island : islands) {
        result.append(base, at, island.baseStart - at);
        if (island.own)
            result += island.text;
        else
            result.append(base, island.baseStart, island.baseEnd - island.baseStart);
        at = island.baseEnd;
    }
    result.append(base, at);
    return result;
}

}  // namespace

// A workBudget of 0 means untilGoneWorkBudget of the text's length. On a stop the text stays
// untouched and passes reports 0; a text without `what` returns true with passes 0 and is left as
// it was.
bool replaceUntilGone(std::u16string& text, std::u16string_view what, std::u16string_view with, CompareMode mode,
                      std::size_t* passes, UntilGoneStop* stop, std::size_t workBudget)
{
    std::size_t n = 0;
    UntilGoneStop reason = UntilGoneStop::None;
    std::optional<std::u16string> result = untilGone(text, what, with, mode, n, reason,
                                                     workBudget ? workBudget : untilGoneWorkBudget(text.size()));
    if (passes)
        *passes = result ? n : 0;
    if (stop)
        *stop = reason;
    if (!result)
        return false;
    if (n > 0)
        text = std::move(*result);
    return true;
}

}  // namespace moravel
