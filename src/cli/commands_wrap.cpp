// wrap: each line's display rows as the edit area forms them, one row a line.
#include <climits>

#include "command.h"
#include "grid/cell_wrap.h"
#include "text/piece_stream.h"

namespace moravel::cli {
namespace {

// The rows of whole lines: where a row ends depends on the line around it,
// so the text is cut only after a line break.
std::unique_ptr<PieceStream> wrapStream(int columns)
{
    return std::make_unique<FunctionStream>([columns](std::u16string_view t) { return wrapLines(t, columns); },
                                            cutAfterLineBreak);
}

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
                                        c.setText(wrapLines(c.input, columns(c)));
                                    }});

const bool wrapStreamRegistered =
    (registerStream("wrap", [](const CommandContext& c) { return wrapStream(columns(c)); }), true);

}  // namespace
}  // namespace moravel::cli
