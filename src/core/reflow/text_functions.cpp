#include "reflow/text_functions.h"

#include <array>

#include "reflow/linedlcp.h"
#include "reflow/tidy.h"

namespace moravel {

namespace {
constexpr std::array<NamedTextFunction, 14> kFunctions{{
    {"linedlcp", linedlcp},
    {"digcp", digcp},
    {"spcp", spcp},
    {"DellSpace", DellSpace},
    {"DelrSpace", DelrSpace},
    {"DnSpace", DnSpace},
    {"Delagain", Delagain},
    {"DelSpace", DelSpace},
    {"addline", addline},
    {"addSpace", addSpace},
    {"jh2slh", jh2slh},
    {"bjbd2qjbd", bjbd2qjbd},
    {"clearma", clearma},
    {"bjyh2qjyh", bjyh2qjyh},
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
