/*
 * FunctionStream gathers fed pieces in pending_. Once pending_ holds pieceStretch units, settle
 * searches backward for the last allowed cut, applies the function to the text before it and keeps
 * the rest; finish applies the function to whatever remains. After every feed, ChainStream moves
 * each stream's output into the next stream. At finish it feeds and finishes the streams in order,
 * so the last stream's output ends with the whole result.
 */
#include "text/piece_stream.h"

#include <algorithm>

namespace moravel {

namespace {

bool splitsPair(std::u16string_view s, std::size_t c)
{
    return c > 0 && c < s.size() && s[c - 1] >= 0xD800 && s[c - 1] <= 0xDBFF && s[c] >= 0xDC00 && s[c] <= 0xDFFF;
}

}  // namespace

bool cutAnywhere(std::u16string_view, std::size_t) { return true; }

bool cutNotAfterSpace(std::u16string_view s, std::size_t c) { return s[c - 1] != u' '; }

bool cutNotAfterBreak(std::u16string_view s, std::size_t c) { return s[c - 1] != u'\r' && s[c - 1] != u'\n'; }

bool cutNotAfterCr(std::u16string_view s, std::size_t c) { return s[c - 1] != u'\r'; }
bool cutAfterLineBreak(std::u16string_view s, std::size_t c) { return c >= 2 && s[c - 1] == u'\n' && s[c - 2] == u'\r'; }

bool cutNotBeforeDot(std::u16string_view s, std::size_t c) { return s[c] != u'.'; }

FunctionStream::FunctionStream(Function f, CutRule rule, CutMode mode, bool quotePairs)
    : f_(std::move(f)), rule_(rule), mode_(mode), quotePairs_(quotePairs)
{
    if (mode_ == CutMode::AtLineBreak) {
        // A stretch holds whole lines, so an empty stretch is one empty line.
        const std::u16string two = f_(u"\r\n");
        // Half of f(CR LF) is taken as the result of one empty line, since the break separates two
        // empty lines.
        emptyLine_ = two.substr(0, two.size() / 2);
    }
}

void FunctionStream::apply(std::u16string_view stretch)
{
    // While a quote is open, an added leading quote makes the function treat the next quote as
    // closing; the first result unit, that added quote, is then dropped.
    if (quotePairs_ && !openQuote_) {
        std::u16string quoted;
        quoted.reserve(stretch.size() + 1);
        quoted += u'"';
        quoted += stretch;
        const std::u16string r = f_(quoted);
        out_.append(r, 1);
    } else {
        out_ += f_(stretch);
    }
    if (quotePairs_)
        openQuote_ = openQuote_ == (std::count(stretch.begin(), stretch.end(), u'"') % 2 == 0);
}

void FunctionStream::settle()
{
    const std::u16string_view s = pending_;
    const std::size_t size = s.size();
    const std::size_t reach = mode_ == CutMode::AtLineBreak ? 2 : 1;  // units a cut looks at from c on
    if (size < reach)
        return;
    // Rule and AtSpace never cut at 0, which would give an empty stretch; positions below scanned_
    // held no cut in an earlier settle.
    const std::size_t lowest = std::max<std::size_t>(scanned_, mode_ == CutMode::AtLineBreak ? 0 : 1);
    std::size_t c = size - reach + 1;
    bool found = false;
    while (c > lowest) {
        --c;
        if (mode_ == CutMode::AtLineBreak)
            found = s[c] == u'\r' && s[c + 1] == u'\n';
        else if (mode_ == CutMode::AtSpace)
            found = s[c] == u' ';
        else
            found = !splitsPair(s, c) && rule_(s, c);
        if (found)
            break;
    }
    if (!found) {
        // The next settle resumes its backward search only down to here.
        scanned_ = size - reach + 1;
        return;
    }
    scanned_ = 0;
    switch (mode_) {
    case CutMode::Rule:
        apply(s.substr(0, c));
        pending_.erase(0, c);
        break;
    case CutMode::AtSpace:
        // Both sides keep the space: each end next to it is exposed.
        apply(s.substr(0, c + 1));
        out_.pop_back();
        pending_.erase(0, c);
        break;
    case CutMode::AtLineBreak:
        // A CR LF at 0 is an empty line, whose result the constructor worked out.
        if (c == 0)
            out_ += emptyLine_;
        else
            apply(s.substr(0, c));
        passedBreak_ = true;
        pending_.erase(0, c + 2);
        break;
    }
}

void FunctionStream::feed(std::u16string_view piece)
{
    pending_ += piece;
    if (pending_.size() >= detail::pieceStretch)
        settle();
}

void FunctionStream::finish()
{
    // A text ending in CR LF has an empty last line, which still gets its result.
    if (mode_ == CutMode::AtLineBreak && pending_.empty() && passedBreak_)
        out_ += emptyLine_;
    else if (!pending_.empty())
        apply(pending_);
    pending_.clear();
    scanned_ = 0;
}

ChainStream::ChainStream(std::vector<std::unique_ptr<PieceStream>> streams) : streams_(std::move(streams)) {}

void ChainStream::feed(std::u16string_view piece)
{
    streams_.front()->feed(piece);
    for (std::size_t i = 1; i < streams_.size(); ++i) {
        std::u16string& before = streams_[i - 1]->output();
        // Only non-empty output moves on, and it is cleared once handed over so that no text
        // reaches the next stream twice.
        if (!before.empty()) {
            streams_[i]->feed(before);
            before.clear();
        }
    }
}

void ChainStream::finish()
{
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        if (i > 0) {
            std::u16string& before = streams_[i - 1]->output();
            // Each stream receives what its predecessor still holds, after that predecessor has
            // finished, before running its own finish.
            streams_[i]->feed(before);
            before.clear();
        }
        streams_[i]->finish();
    }
}

}  // namespace moravel
