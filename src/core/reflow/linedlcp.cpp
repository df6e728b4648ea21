// One pass over the input does the work of the whole-text replacement
// passes of the reflow:
//   1 protect word spaces (" " before an ASCII letter)  6 restore them
//   2 mark numbered lines        3 fold full-width spaces
//   4 open paragraphs at indented lines                  5 delete spaces
//   7 collapse blank-line runs   8 mark paragraph breaks
//   9 join lines                10 expand the marks     11 indent
// Passes 1 to 6 become decisions per input character (what a space turns
// into depends only on its neighbours in the input); the word-space mark
// left by the input meets the letter that follows it once the spaces between
// are gone, which the sink checks as it appends. Passes 7 to 10 act on runs
// of CR LF pairs of that intermediate text, which the sink counts as they
// arrive: a lone pair disappears, two or more become one paragraph break.
#include "reflow/linedlcp.h"

#include "reflow/reflow_marks.h"

namespace moravel {

using namespace reflow;

namespace {

// Receives the text as it stands after pass 5 and writes the final result.
class ParagraphSink {
public:
    explicit ParagraphSink(std::size_t sizeHint)
    {
        out_.reserve(sizeHint + sizeHint / 8 + kIndent.size());
        out_.append(kIndent);
    }

    void put(char16_t c)
    {
        if (pendingCr_) {
            pendingCr_ = false;
            if (c == u'\n') {
                ++pairs_;
                prev_ = c;
                return;
            }
            flushPairs();
            out_.push_back(u'\r');
        }
        if (c == u'\r') {
            pendingCr_ = true;
            prev_ = c;
            return;
        }
        flushPairs();
        if (c == kBreakMark) {
            out_.append(kParagraphBreak);
        } else {
            // Pass 6: the mark directly before a letter is a word space.
            if (prev_ == kWordSpaceMark && isAsciiLetter(c))
                out_.back() = u' ';
            out_.push_back(c);
        }
        prev_ = c;
    }

    std::u16string finish() &&
    {
        if (pendingCr_) {
            flushPairs();
            out_.push_back(u'\r');
        }
        flushPairs();
        return std::move(out_);
    }

private:
    void flushPairs()
    {
        if (pairs_ >= 2)
            out_.append(kParagraphBreak);
        pairs_ = 0;
    }

    std::u16string out_;
    std::size_t pairs_ = 0;  // CR LF pairs in a row, not yet written
    bool pendingCr_ = false;  // a CR that may start a pair
    char16_t prev_ = 0;       // the last character put
};

}  // namespace

std::u16string linedlcp(std::u16string_view s)
{
    ParagraphSink sink(s.size());
    const std::size_t n = s.size();
    bool lineStart = false;  // s[i] directly follows a CR LF pair
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t c = s[i];
        const bool atStart = lineStart;
        lineStart = false;
        if (c == u'\r' && i + 1 < n && s[i + 1] == u'\n') {
            sink.put(u'\r');
            sink.put(u'\n');
            ++i;
            lineStart = true;
        } else if (c == u' ' && i + 1 < n && isAsciiLetter(s[i + 1])) {
            sink.put(u' ');  // a word space: protected, then restored
        } else if (isSpace(c)) {
            if (atStart) {  // an indented line opens a paragraph
                sink.put(u'\r');
                sink.put(u'\n');
            }
        } else if (char16_t d = atStart ? numeralStarter(c) : 0) {
            sink.put(u'\r');  // a numbered line opens a paragraph
            sink.put(u'\n');
            sink.put(d);
        } else {
            sink.put(c);
        }
    }
    return std::move(sink).finish();
}

}  // namespace moravel
