// wrap: the rows the edit area forms with word wrap on.
#include <climits>

#include "command.h"
#include "grid/cell_wrap.h"

namespace moravel::cli {
namespace {

const CommandRegistrar wrapCommand({"wrap",
                                    {},
                                    "every line of the input as the rows the edit area shows it in with word wrap on, "
                                    "one row to a line",
                                    {{"width", true, "the wrap width in columns (>= 2)"}},
                                    [](CommandContext& c) {
                                        if (!c.has("width"))
                                            throw UsageError("wrap needs --width");
                                        c.setText(wrapLines(c.input, int(c.intValue("width", 2, 2, INT_MAX))));
                                    }});

}  // namespace
}  // namespace moravel::cli
