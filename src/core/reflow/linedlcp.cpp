// One pass over the input does the work of the whole-text replacement
// passes of the reflow:
//   1 protect word spaces (" " before an ASCII letter)  6 restore them
//   2 mark numbered lines        3 fold full-width spaces
//   4 open paragraphs at indented lines                  5 delete spaces
//   7 collapse blank-line runs   8 mark paragraph breaks
//   9 join lines                10 expand the marks     11 indent
// Passes 1 to 5 become decisions per input character (what a space turns
// into depends only on its neighbours in the input), giving the intermediate
// text that pass 5 leaves. The word-space mark that the input itself holds
// meets the letter after it once the spaces between are gone, which put()
// checks (pass 6). Passes 7 to 10 act on runs of CR LF pairs
// of the intermediate text, counted as they arrive: a lone pair disappears,
// two or more become one paragraph break. No in-band mark stands for the
// break, so a "㊣" of the text stays a character. A CR and LF that become a pair
// only once a space between them is deleted count as a pair, as they do in
// the passes.
#include "reflow/linedlcp.h"

#include <algorithm>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "reflow/reflow_marks.h"
#include "text/size_limit.h"

namespace moravel {

using namespace reflow;

namespace {

// A character that passes through unchanged whatever its neighbours are,
// unless it directly follows a line break.
constexpr bool isPlain(char16_t c)
{
    return c > u' ' ? c != kIdeographicSpace && c != kWordSpaceMark : c != u' ' && c != u'\r';
}

// The end of the run of plain characters that starts at i (plain: none of
// space, CR, ideographic space, word-space mark), eight units at a time.
std::size_t endOfPlainRun(std::u16string_view s, std::size_t i)
{
    const std::size_t n = s.size();
#ifdef __SSE2__
    const __m128i space = _mm_set1_epi16(u' '), cr = _mm_set1_epi16(u'\r');
    const __m128i wide = _mm_set1_epi16(short(kIdeographicSpace)), mark = _mm_set1_epi16(short(kWordSpaceMark));
    for (; i + 8 <= n; i += 8) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(v, space), _mm_cmpeq_epi16(v, cr)),
                                         _mm_or_si128(_mm_cmpeq_epi16(v, wide), _mm_cmpeq_epi16(v, mark)));
        if (const int m = _mm_movemask_epi8(hit))
            return i + std::size_t(__builtin_ctz(unsigned(m))) / 2;
    }
#endif
    while (i < n && isPlain(s[i]))
        ++i;
    return i;
}

}  // namespace

LinedlcpStream::LinedlcpStream() { out_.append(kIndent); }

void LinedlcpStream::feed(std::u16string_view s)
{
    const std::size_t n = s.size();
    std::size_t i = 0;
    if (holding_) {
        if (n == 0)
            return;
        holding_ = false;
        step(held_, s[0], true);
        if (held_ == u'\r' && s[0] == u'\n')
            i = 1;
    }
    for (; i < n; ++i) {
        const char16_t c = s[i];
        if (!lineStart_ && isPlain(c)) {
            const std::size_t j = endOfPlainRun(s, i + 1);
            putRun(s.substr(i, j - i));
            i = j - 1;
            continue;
        }
        if (c == u' ' || c == u'\r') {
            if (i + 1 == n) {  // what it becomes depends on the next piece
                held_ = c;
                holding_ = true;
                return;
            }
            step(c, s[i + 1], true);
            if (c == u'\r' && s[i + 1] == u'\n')
                ++i;
            continue;
        }
        step(c, 0, false);
    }
}

void LinedlcpStream::finish()
{
    if (holding_) {
        holding_ = false;
        step(held_, 0, false);
    }
    if (pendingMark_) {
        pendingMark_ = false;
        out_.push_back(kWordSpaceMark);
    }
    if (pendingCr_) {
        pendingCr_ = false;
        flushPairs();
        out_.push_back(u'\r');
    }
    flushPairs();
}

// One input character; `next` is the one after it when there is one (only
// a space and a CR look at it). A CR LF pair is taken whole.
void LinedlcpStream::step(char16_t c, char16_t next, bool hasNext)
{
    const bool atStart = lineStart_;
    lineStart_ = false;
    if (c == u'\r' && hasNext && next == u'\n') {
        put(u'\r');
        put(u'\n');
        lineStart_ = true;
    } else if (c == u' ' && hasNext && isAsciiLetter(next)) {
        put(u' ');  // a word space: protected, then restored
    } else if (isSpace(c)) {
        if (atStart) {  // an indented line opens a paragraph
            put(u'\r');
            put(u'\n');
        }
    } else if (char16_t d = atStart ? numeralStarter(c) : 0) {
        put(u'\r');  // a numbered line opens a paragraph
        put(u'\n');
        put(d);
    } else {
        put(c);
    }
}

// One character of the intermediate text. A word-space mark is held until
// the next character shows whether a letter follows it (then it is a word
// space); nothing written to the output changes afterwards.
void LinedlcpStream::put(char16_t c)
{
    if (pendingMark_) {
        pendingMark_ = false;
        out_.push_back(isAsciiLetter(c) ? u' ' : kWordSpaceMark);
    }
    if (pendingCr_) {
        pendingCr_ = false;
        if (c == u'\n') {
            ++pairs_;
            return;
        }
        flushPairs();
        out_.push_back(u'\r');
    }
    if (c == u'\r') {
        pendingCr_ = true;
        return;
    }
    flushPairs();
    if (c == kWordSpaceMark)
        pendingMark_ = true;
    else
        out_.push_back(c);
}

// Intermediate characters none of which is a CR, a mark or a space, so
// only the first can close what is pending (an LF may complete a pair).
void LinedlcpStream::putRun(std::u16string_view run)
{
    put(run[0]);
    if (run.size() > 1) {
        flushPairs();
        out_.append(run.substr(1));
    }
}

void LinedlcpStream::flushPairs()
{
    if (pairs_ >= 2)
        out_.append(kParagraphBreak);
    pairs_ = 0;
}

std::u16string linedlcp(std::u16string_view text)
{
    LinedlcpStream stream;
    stream.output().reserve(std::min(text.size() + text.size() / 8 + kIndent.size(), kMaxTextUnits));
    // In slices, so that a result over the size bound is refused as soon as
    // it crosses it rather than built whole first.
    constexpr std::size_t kSlice = std::size_t(1) << 20;
    for (std::size_t at = 0; at < text.size(); at += kSlice) {
        stream.feed(text.substr(at, kSlice));
        checkTextSize(stream.output().size());
    }
    stream.finish();
    checkTextSize(stream.output().size());
    return std::move(stream.output());
}

}  // namespace moravel
