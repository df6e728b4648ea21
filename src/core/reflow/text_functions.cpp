#include "reflow/text_functions.h"

#include <array>

#include "reflow/linedlcp.h"
#include "reflow/tidy.h"
#include "text/size_limit.h"

namespace moravel {

namespace {

// Every function of the table refuses a result over the size bound; the
// ones that can multiply their text also stop as soon as it is crossed.
template <TextFunction f>
std::u16string bounded(std::u16string_view text)
{
    std::u16string result = f(text);
    checkTextSize(result.size());
    return result;
}

constexpr std::array<NamedTextFunction, 14> kFunctions{{
    {"linedlcp", bounded<linedlcp>},
    {"digcp", bounded<digcp>},
    {"spcp", bounded<spcp>},
    {"DellSpace", bounded<DellSpace>},
    {"DelrSpace", bounded<DelrSpace>},
    {"DnSpace", bounded<DnSpace>},
    {"Delagain", bounded<Delagain>},
    {"DelSpace", bounded<DelSpace>},
    {"addline", bounded<addline>},
    {"addSpace", bounded<addSpace>},
    {"jh2slh", bounded<jh2slh>},
    {"bjbd2qjbd", bounded<bjbd2qjbd>},
    {"clearma", bounded<clearma>},
    {"bjyh2qjyh", bounded<bjyh2qjyh>},
}};
}  // namespace

std::span<const NamedTextFunction> reflowFunctions() { return kFunctions; }

TextFunction findReflowFunction(std::string_view name)
{
    for (const auto& f : kFunctions)
        if (f.name == name)
            return f.run;
    return nullptr;
}

}  // namespace moravel
