// gblen, gbleft, gbright, gbmid
#include <climits>

#include "command.h"
#include "text/gbk.h"
#include "text/utf8.h"

namespace moravel::cli {
namespace {

// Upper bound for every count and start column, so each value read fits in an int.
constexpr long long kMaxCount = INT_MAX;

// setReport marks the output as a report, so run adds a newline after the width when it writes it.
const CommandRegistrar gblen({"gblen", {}, "the GBK width of the input", {},
                              [](CommandContext& c) { c.setReport(u16(std::to_string(gbLen(c.input)))); }});

const CommandRegistrar gbleft({"gbleft", {}, "the first N columns of the input",
                               {{"n", true, "number of columns (>= 0)"}},
                               [](CommandContext& c) {
                                   // --n is required even though intValue has a default of 0;
                                   // without it the command is a usage error.
                                   if (!c.has("n"))
                                       throw UsageError("gbleft needs --n");
                                   c.setText(gbLeft(c.input, c.intValue("n", 0, 0, kMaxCount)));
                               }});

const CommandRegistrar gbright({"gbright", {}, "the last N columns of the input",
                                {{"n", true, "number of columns (>= 0)"}},
                                [](CommandContext& c) {
                                    if (!c.has("n"))
                                        throw UsageError("gbright needs --n");
                                    c.setText(gbRight(c.input, c.intValue("n", 0, 0, kMaxCount)));
                                }});

const CommandRegistrar gbmid({"gbmid", {}, "N columns of the input from column S (1-based)",
                              {{"start", true, "first column, 1-based (>= 1)"},
                               {"n", true, "number of columns (>= 0)"}},
                              [](CommandContext& c) {
                                  if (!c.has("start") || !c.has("n"))
                                      throw UsageError("gbmid needs --start and --n");
                                  // Start is 1-based, so its lower bound is 1, while n may be 0.
                                  c.setText(gbMid(c.input, c.intValue("start", 1, 1, kMaxCount),
                                                  c.intValue("n", 0, 0, kMaxCount)));
                              }});

}  // namespace
}  // namespace moravel::cli
