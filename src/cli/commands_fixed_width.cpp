// gdgd
#include <charconv>
#include <set>

#include "command.h"
#include "table/fixed_width_table.h"
#include "text/utf8.h"

namespace moravel::cli {
namespace {

// START:WIDTH or START:WIDTH:sum, both numbers at least 1.
FixedWidthField parseField(const std::string& arg)
{
    // Every error repeats the expected form and the argument as given.
    auto fail = [&arg](const std::string& why) {
        return UsageError("--field: " + why + " (START:WIDTH or START:WIDTH:sum): " + arg);
    };
    FixedWidthField f;
    const char* p = arg.data();
    const char* end = arg.data() + arg.size();
    // Start and width are parsed by the same steps, with a colon required only before the width.
    // For example "3:5:sum" gives start 3, width 5 and summed; "3:5" leaves summed at its default.
    for (long long* n : {&f.start, &f.width}) {
        if (n == &f.width) {
            if (p == end || *p != ':')
                throw fail("missing width");
            ++p;
        }
        auto [q, ec] = std::from_chars(p, end, *n);
        // from_chars accepts no leading '+' or space, and it fails on values beyond long long;
        // each of these is reported as not a whole number.
        if (ec != std::errc() || q == p)
            throw fail("not a whole number");
        if (*n < 1)
            throw fail("start and width must be at least 1");
        p = q;
    }
    // Anything after the width must be exactly ":sum", so "3:5:" and "3:5x" are unknown suffixes.
    if (p != end) {
        if (std::string_view(p, std::size_t(end - p)) != ":sum")
            throw fail("unknown suffix");
        f.summed = true;
    }
    return f;
}

const CommandRegistrar gdgdCommand(
    {"gdgd",
     {},
     "lines cut into fields at fixed character positions, drawn as a table with the sums of summed fields",
     {{"field", true,
       "START:WIDTH[:sum], 1-based start and width in characters; repeat in list order (a second field with "
       "the same start is ignored)",
       true}},
     [](CommandContext& c) {
         std::vector<FixedWidthField> fields;
         // Starts already taken, so that each start is kept once.
         std::set<long long> starts;
         for (const std::string& arg : c.values("field")) {
             const FixedWidthField f = parseField(arg);
             // Fields keep the order given; a later field with a start already seen is dropped, so
             // --field 1:4 --field 1:6 keeps only 1:4.
             if (starts.insert(f.start).second)
                 fields.push_back(f);
         }
         if (fields.empty())
             throw UsageError("gdgd: at least one --field is needed");
         FixedWidthTable t = gdgd(c.input, fields);
         if (!t.ok())
             throw InputError(toUtf8(t.message));
         c.setText(std::move(t.text));
     }});

}  // namespace
}  // namespace moravel::cli
