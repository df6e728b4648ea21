// biao9, dqcell: cell alignment; reorder: column reorder of a selected table.
#include <algorithm>
#include <string>
#include <vector>

#include "command.h"
#include "table/cell_align.h"
#include "table/column_reorder.h"
#include "text/utf8.h"

namespace moravel::cli {
namespace {

const OptionSpec kModeOption{"mode", true, "0 centre (default), 1 left, 2 right"};

const CommandRegistrar biao9Command({"biao9",
                                     {},
                                     "align the cells of a selected cell, row or column block",
                                     {kModeOption},
                                     [](CommandContext& c) {
                                         // A selection reaching into a border line is refused
                                         // unchanged, as the editor's command does.
                                         if (touchesBorderLine(c.input)) {
                                             c.setText(c.input);
                                             return;
                                         }
                                         c.setText(biao9(c.input, int(c.intValue("mode", 0, 0, 2))));
                                     }});

const CommandRegistrar dqcellCommand({"dqcell",
                                      {},
                                      "align the text of one cell within its width",
                                      {kModeOption},
                                      [](CommandContext& c) {
                                          if (touchesBorderLine(c.input)) {
                                              c.setText(c.input);
                                              return;
                                          }
                                          c.setText(dqcell(c.input, int(c.intValue("mode", 0, 0, 2))));
                                      }});

// Splits on commas and turns each item into a number, so "2,0,1" gives {2, 0, 1}. Repeated or
// out-of-range numbers are not checked here; the reorder command checks them after the table's
// column count is known.
std::vector<int> parseOrder(const std::string& list)
{
    std::vector<int> order;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        // When no comma is left, comma is npos and substr takes the rest of the string as the last
        // item.
        const std::string item = list.substr(start, comma == std::string::npos ? comma : comma - start);
        // An empty item, as from "2,,1" or a trailing comma, is refused. So is a non-digit such as
        // '-'. The six-digit cap keeps every value at or below 999999, so stoi cannot overflow an
        // int.
        if (item.empty() || item.size() > 6 || !std::all_of(item.begin(), item.end(), [](char ch) {
                return ch >= '0' && ch <= '9';
            }))
            throw UsageError("reorder: --order takes a comma list of column numbers, e.g. 2,0,1");
        order.push_back(std::stoi(item));
        if (comma == std::string::npos)
            return order;
        start = comma + 1;
    }
}

const CommandRegistrar reorderCommand(
    {"reorder",
     {},
     "rebuild a selected table (from its ┏) with its columns in a new order",
     {{"order", true, "comma list of source column numbers, every column once (e.g. 2,0,1)"}},
     [](CommandContext& c) {
         if (!c.has("order"))
             throw UsageError("reorder needs --order");
         const std::vector<int> order = parseOrder(c.value("order"));
         // No value means the selection is not a table this command can rebuild, and the input is
         // refused with the library's message.
         const auto columns = reorderColumnCount(c.input);
         if (!columns)
             throw InputError(toUtf8(kReorderWrongSelection));
         // The order must be a permutation of 0 to columns-1. For 3 columns, "2,0,1" sorts to
         // 0,1,2 and passes, while "2,2,1" sorts to 1,2,2 and fails at i = 0. "0,1" fails on the
         // size test, which runs at least once because parseOrder never returns an empty list.
         std::vector<int> sorted = order;
         std::sort(sorted.begin(), sorted.end());
         for (int i = 0; i < int(sorted.size()); ++i)
             if (sorted[std::size_t(i)] != i || int(sorted.size()) != *columns)
                 throw UsageError("reorder: --order must list each of the table's " + std::to_string(*columns) +
                                  " columns once");
         // Even with a valid order the rebuild can still fail, and its error text comes back as
         // UTF-16 and is converted for the message.
         ReorderResult r = reorderColumns(c.input, order);
         if (!r.ok())
             throw InputError(toUtf8(r.error));
         c.setText(std::move(r.text));
     }});

}  // namespace
}  // namespace moravel::cli
