// excel, biao1 ... biao8, biao10: the auto table and the table-editing
// commands on the selected text.
#include "command.h"
#include "table/auto_table.h"
#include "table/column_commands.h"
#include "table/merge_split.h"
#include "table/row_line_commands.h"

namespace moravel::cli {
namespace {

// The auto-table dialog offers 1 to 25 for each number; scripts may ask for
// more, up to the size the core accepts.
constexpr long long kMaxTableCount = 100000;

const CommandRegistrar excelCommand(
    {"excel",
     {},
     "the lines of an empty table (auto table)",
     {{"rows", true, "number of rows r (default 2)"},
      {"cols", true, "number of columns c (default 2)"},
      {"row-spacing", true, "content lines per row h (default 2)"},
      {"col-spacing", true, "each column is 2w columns wide (default 2)"}},
     [](CommandContext& c) {
         // Each count is limited to 1..100000. excel can still refuse the combination, such as
         // 100000 rows by 100000 columns, by returning a value that tests false.
         auto table = excel(c.intValue("rows", 2, 1, kMaxTableCount), c.intValue("cols", 2, 1, kMaxTableCount),
                            c.intValue("row-spacing", 2, 1, kMaxTableCount),
                            c.intValue("col-spacing", 2, 1, kMaxTableCount));
         if (!table)
             throw UsageError("excel: the table would be too large");
         c.setText(std::move(*table));
     }});

CommandSpec selectionCommand(const char* name, const char* summary, std::u16string (*fn)(std::u16string_view))
{
    // Wraps a selection editor as a command: fn gets the whole input as the selection and its
    // result replaces it, with no options and no error handling of its own.
    return {name, {}, summary, {}, [fn](CommandContext& c) { c.setText(fn(c.input)); }};
}

// Each biao command takes the selected part of a table on standard input; the summaries say where
// the selection must start and end.
const CommandRegistrar biao1Command(selectionCommand(
    "biao1", "insert a column (select from the top border at the point to the bottom border)", biao1));
const CommandRegistrar biao2Command(selectionCommand(
    "biao2", "delete columns (select from ┏ or ┯ on top to just after ┷ or ┛ at the bottom)", biao2));
const CommandRegistrar biao3Command(selectionCommand("biao3", "widen a column", biao3));
const CommandRegistrar biao4Command(selectionCommand("biao4", "narrow a column", biao4));
const CommandRegistrar biao5Command(selectionCommand("biao5", "add a row at the selected separator line", biao5));
const CommandRegistrar biao6Command(
    selectionCommand("biao6", "erase a horizontal line between two selected junctions", biao6));
const CommandRegistrar biao7Command(
    selectionCommand("biao7", "erase a vertical line between two selected junctions", biao7));
const CommandRegistrar biao8Command(selectionCommand("biao8", "merge the selected cells", biao8));
const CommandRegistrar biao10Command(selectionCommand("biao10", "split cells at the selection start", biao10));

}  // namespace
}  // namespace moravel::cli
