// text2table
#include "command.h"
#include "table/text2table.h"

namespace moravel::cli {
namespace {

const CommandRegistrar text2tableCommand(
    {"text2table",
     {},
     "delimited rows drawn as a box-drawn table (the source after quote handling when it cannot be drawn)",
     {{"delimiter", true, "cell separator; tab means the tab character (default tab)"},
      {"hmerge", false, "an empty cell joins the cell to its left (in the first --hrows rows)"},
      {"vmerge", false, "a cell equal to the one above joins it (in the first --vcols columns)"},
      {"hrows", true, "rows the empty-cell rule applies to (default 0)"},
      {"vcols", true, "columns the equal-cell rule applies to (default 0)"}},
     [](CommandContext& c) {
         std::u16string source = c.input;
         // With no --delimiter the tab character is used.
         std::u16string delimiter = c.textValue("delimiter", u"\t", true);
         bool hMerge = c.flag("hmerge"), vMerge = c.flag("vmerge");
         // Both counts are read within the signed 16-bit range, so negative values get through to
         // text2table.
         int hRows = int(c.intValue("hrows", 0, -32768, 32767));
         int vCols = int(c.intValue("vcols", 0, -32768, 32767));
         // This command always passes false here, whatever the input holds.
         bool emptyClipboard = false;
         c.setText(text2table(source, delimiter, hMerge, vMerge, hRows, vCols, emptyClipboard));
     }});

}  // namespace
}  // namespace moravel::cli
