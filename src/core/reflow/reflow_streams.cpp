// The reflow and tidy functions over a text that arrives in pieces: each
// function is cut where its result cannot depend on what lies on the other
// side (see FunctionStream), Delagain carries the line before, linedlcp has
// its own stream.
#include <algorithm>

#include "reflow/linedlcp.h"
#include "reflow/reflow_marks.h"
#include "reflow/text_functions.h"
#include "reflow/tidy.h"
#include "text/piece_stream.h"

namespace moravel {

namespace {

using namespace reflow;

// jh2slh works on runs of these; any other unit ends a run and looks at
// nothing before it.
bool cutOutsideMarks(std::u16string_view s, std::size_t c)
{
    constexpr std::u16string_view marks = u".\u3002\u2026-\uFF0C,\uFF0E";
    return s[c] != kWordSpaceMark && marks.find(s[c]) == std::u16string_view::npos;
}

// Delagain: a line equal to the line before it is dropped; the first line
// always ends with CR LF, a later last line never.
class DelagainStream : public PieceStream {
public:
    void feed(std::u16string_view piece) override
    {
        // Only the new piece (and a CR before it) can complete a line.
        std::size_t start = 0;
        const std::size_t from = pending_.empty() ? 0 : pending_.size() - 1;
        pending_ += piece;
        for (std::size_t p = pending_.find(u"\r\n", from); p != std::u16string::npos;
             p = pending_.find(u"\r\n", start)) {
            line(std::u16string_view(pending_).substr(start, p - start), false);
            start = p + 2;
        }
        pending_.erase(0, start);
    }
    void finish() override
    {
        if (seenLine_ || !pending_.empty())
            line(pending_, true);
        pending_.clear();
    }
    std::u16string& output() override { return out_; }

private:
    void line(std::u16string_view l, bool last)
    {
        if (!seenLine_) {
            out_ += l;
            out_ += u"\r\n";
        } else if (l != prev_) {
            out_ += l;
            if (!last)
                out_ += u"\r\n";
        }
        seenLine_ = true;
        prev_ = l;
    }

    bool seenLine_ = false;
    std::u16string prev_;
    std::u16string pending_;
    std::u16string out_;
};

// The function of the table, which refuses a stretch whose result passes the
// size bound: only a chain that multiplies its text gets there.
std::unique_ptr<PieceStream> stream(std::string_view name, CutRule rule, CutMode mode = CutMode::Rule,
                                    bool quotes = false)
{
    return std::make_unique<FunctionStream>(findReflowFunction(name), rule, mode, quotes);
}

}  // namespace

std::unique_ptr<PieceStream> makeReflowStream(std::string_view name)
{
    if (name == "linedlcp")
        return std::make_unique<LinedlcpStream>();
    if (name == "Delagain")
        return std::make_unique<DelagainStream>();
    if (name == "digcp")
        return stream(name, cutNotAfterBreak);
    if (name == "spcp")
        return stream(name, cutNotAfterBreak);
    if (name == "addline")
        return stream(name, cutNotAfterCr);
    if (name == "addSpace")
        return stream(name, cutNotAfterCr);
    if (name == "DellSpace")
        return stream(name, nullptr, CutMode::AtLineBreak);
    if (name == "DelrSpace")
        return stream(name, nullptr, CutMode::AtLineBreak);
    if (name == "DnSpace")
        return stream(name, nullptr, CutMode::AtLineBreak);
    if (name == "DelSpace")
        return stream(name, nullptr, CutMode::AtLineBreak);
    if (name == "jh2slh")
        return stream(name, cutOutsideMarks);
    if (name == "bjbd2qjbd")
        return stream(name, cutNotBeforeDot, CutMode::Rule, true);
    if (name == "bjyh2qjyh")
        return stream(name, cutAnywhere, CutMode::Rule, true);
    if (name == "clearma")
        return stream(name, nullptr, CutMode::AtSpace);
    return nullptr;
}

}  // namespace moravel
