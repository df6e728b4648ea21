// A text function over a text that arrives in pieces: feeding the pieces in
// order and finishing gives exactly the function of their concatenation,
// however the text is cut, while only an unfinished tail (a line, a run of
// spaces, a possible match) is held between pieces.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

class PieceStream {
public:
    virtual ~PieceStream() = default;
    virtual void feed(std::u16string_view piece) = 0;
    virtual void finish() = 0;
    // The result so far. The caller may take it or clear it between pieces;
    // later output is appended to what is left.
    virtual std::u16string& output() = 0;
};

// Where a whole-text function may be cut: true for a position c (0 < c <
// text.size()) with f(text) == f(text[0, c)) + f(text[c, end)), judged
// from the units around c. A pair of surrogates is never cut.
using CutRule = bool (*)(std::u16string_view text, std::size_t c);
// The function maps each code unit on its own.
bool cutAnywhere(std::u16string_view text, std::size_t c);
// Pairs of half-width spaces: not after a space.
bool cutNotAfterSpace(std::u16string_view text, std::size_t c);
// Around line breaks: not after a CR or an LF.
bool cutNotAfterBreak(std::u16string_view text, std::size_t c);
// CR LF pairs only: not after a CR.
bool cutNotAfterCr(std::u16string_view text, std::size_t c);
// Whole lines: only just after a CR LF.
bool cutAfterLineBreak(std::u16string_view text, std::size_t c);
// A "." looks at the unit before it: not before a ".".
bool cutNotBeforeDot(std::u16string_view text, std::size_t c);

enum class CutMode {
    Rule,         // where the rule allows
    AtSpace,      // segments between spaces: at a space, which both sides see
    AtLineBreak,  // per line: at a CR LF; each line's result ends with CR LF
};

// Streams a whole-text function by applying it to stretches that end where
// the cut allows. With `quotePairs` the function also turns straight double
// quotes into alternating curly ones over the whole text: the parity of the
// quotes already passed carries over (the rule must not cut before a unit
// that looks at the one before it).
class FunctionStream : public PieceStream {
public:
    using Function = std::function<std::u16string(std::u16string_view)>;
    FunctionStream(Function f, CutRule rule, CutMode mode = CutMode::Rule, bool quotePairs = false);
    void feed(std::u16string_view piece) override;
    void finish() override;
    std::u16string& output() override { return out_; }

private:
    void apply(std::u16string_view stretch);
    void settle();

    Function f_;
    CutRule rule_;
    CutMode mode_;
    bool quotePairs_;
    bool openQuote_ = true;   // the next straight quote opens
    bool passedBreak_ = false;  // AtLineBreak: a line break was passed
    std::size_t scanned_ = 0;   // no cut lies at or before this position of pending_
    std::u16string emptyLine_;  // AtLineBreak: the result of one empty line
    std::u16string pending_;
    std::u16string out_;
};

namespace detail {
// The stretch FunctionStream gathers before it looks for a cut: long enough
// that calling the function once per stretch costs nothing, short enough to
// stay in the cache. Lowered only by a ScopedPieceStretch.
inline std::size_t pieceStretch = std::size_t(1) << 16;
}  // namespace detail

// Lowers the stretch while it lives, so that tests cut small texts often.
class ScopedPieceStretch {
public:
    explicit ScopedPieceStretch(std::size_t units) : saved_(detail::pieceStretch) { detail::pieceStretch = units; }
    ~ScopedPieceStretch() { detail::pieceStretch = saved_; }
    ScopedPieceStretch(const ScopedPieceStretch&) = delete;
    ScopedPieceStretch& operator=(const ScopedPieceStretch&) = delete;

private:
    std::size_t saved_;
};

// Several streams one after another: the output of each feeds the next.
class ChainStream : public PieceStream {
public:
    explicit ChainStream(std::vector<std::unique_ptr<PieceStream>> streams);
    void feed(std::u16string_view piece) override;
    void finish() override;
    std::u16string& output() override { return streams_.back()->output(); }

private:
    std::vector<std::unique_ptr<PieceStream>> streams_;
};

}  // namespace moravel
