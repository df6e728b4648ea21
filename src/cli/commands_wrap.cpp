// wrap: each line's display rows as the edit area forms them, one row a line.
#include <climits>

#include "command.h"
#include "grid/cell_wrap.h"

namespace moravel::cli {
namespace {

// The lines of the text, each written as its rows joined by CR LF; only the
// unfinished last line is held between pieces.
class WrapStream : public TextStream {
public:
    explicit WrapStream(int columns) : columns_(columns) {}
    void feed(std::u16string_view piece) override
    {
        // Only the new piece (and a CR before it) can complete a line.
        std::size_t start = 0;
        const std::size_t from = pending_.empty() ? 0 : pending_.size() - 1;
        pending_ += piece;
        for (std::size_t p = pending_.find(u"\r\n", from); p != std::u16string::npos;
             p = pending_.find(u"\r\n", start)) {
            line(std::u16string_view(pending_).substr(start, p - start));
            out_ += u"\r\n";
            start = p + 2;
        }
        pending_.erase(0, start);
    }
    void finish() override
    {
        line(pending_);
        pending_.clear();
    }
    std::u16string& output() override { return out_; }

private:
    // A whole line goes through the edit area's own row forming: where a row
    // ends depends on the line around it, so a line is never cut before.
    void line(std::u16string_view text) { out_ += wrapLines(text, columns_); }

    int columns_;
    std::u16string pending_;
    std::u16string out_;
};

int columns(const CommandContext& c)
{
    if (!c.has("width"))
        throw UsageError("wrap needs --width");
    return int(c.intValue("width", 2, 2, INT_MAX));
}

const CommandRegistrar wrapCommand({"wrap",
                                    {},
                                    "each line's display rows as the edit area forms them, one row a line",
                                    {{"width", true, "W, the row width in columns (at least 2)"}},
                                    [](CommandContext& c) {
                                        WrapStream s(columns(c));
                                        s.feed(c.input);
                                        s.finish();
                                        c.setText(std::move(s.output()));
                                    }});

const bool wrapStreamRegistered =
    (registerStream("wrap", [](const CommandContext& c) { return std::make_unique<WrapStream>(columns(c)); }), true);

}  // namespace
}  // namespace moravel::cli
